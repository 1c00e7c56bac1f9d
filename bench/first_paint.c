/* first_paint.c: starts a program and waits for its first painted frame on the X display, then
 * reads what that frame cost: milliseconds from the start, CPU time and proportional memory.
 *
 *   first_paint --calibrate [--settle-ms N] program [args...]
 *   first_paint --colours RRGGBB:N[,RRGGBB:N...] [--smaps FILE] program [args...]
 *
 * A mapped window is not a painted one: toolkits map first and draw afterwards. So the window's
 * pixels are read (XGetImage) until its own colours are there. --calibrate waits for the window
 * to settle and prints its largest colours with their pixel counts (black, the bare server's
 * root as given by Xvfb -br, left out), and its size on stderr ("size W H"); a measured run
 * takes them with --colours and counts the first frame painted once each of them covers at least
 * 80 % of its settled count (the board's digits differ from deal to deal). Toolkits draw a frame
 * off screen and put it on the window at once, so the first frame with the large colours is the
 * whole first frame.
 *
 * The window's damage reports (DAMAGE extension) say when to look: the program is stopped
 * (SIGSTOP) at each before its pixels are read, and let go on (SIGCONT) while they are not yet
 * its frame, so nothing it does after the frame counts. At that frame the program and every
 * process it started are stopped, their proportional set sizes summed
 * (/proc/PID/smaps_rollup), then killed. CPU time is user + system of the whole process tree:
 * the program's own as wait4() reports it (every thread, and children it reaped), plus the /proc
 * figures of children still alive.
 *
 * Output, one line: "<ms to first paint> <CPU ms> <PSS KiB> <ms to map>". With --smaps, the
 * program's /proc/PID/smaps at that moment is copied to FILE. Meant for a bare X server (no window
 * manager), where a map request is carried out at once. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

enum { kMaxColours = 8, kMaxTree = 64, kPollMs = 100, kGiveUpMs = 20000 };

typedef struct {
  unsigned long rgb;
  long count;
} Colour;

static double nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

static int ignoreXError(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;  // A window not yet viewable, or gone: the next poll tries again.
  return 0;
}

/* The window's pixels as 0xRRGGBB, or NULL when it cannot be read yet. */
static unsigned long* grab(Display* display, Window window, long* size, int* width, int* height) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable) {
    return NULL;
  }
  XImage* image = XGetImage(display, window, 0, 0, (unsigned)attributes.width,
                            (unsigned)attributes.height, AllPlanes, ZPixmap);
  if (!image) return NULL;
  *size = (long)image->width * image->height;
  *width = image->width;
  *height = image->height;
  unsigned long* pixels = malloc((size_t)*size * sizeof *pixels);
  long i = 0;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) pixels[i++] = XGetPixel(image, x, y) & 0xffffffUL;
  }
  XDestroyImage(image);
  return pixels;
}

static int byRgb(const void* a, const void* b) {
  const unsigned long x = *(const unsigned long*)a, y = *(const unsigned long*)b;
  return x < y ? -1 : x > y;
}

static int byCountDown(const void* a, const void* b) {
  const long x = ((const Colour*)a)->count, y = ((const Colour*)b)->count;
  return x > y ? -1 : x < y;
}

/* The largest colours but black, each covering at least 2 % of the window. */
static int largestColours(unsigned long* pixels, long size, Colour* out) {
  qsort(pixels, (size_t)size, sizeof *pixels, byRgb);
  Colour best[kMaxColours + 1];
  int n = 0;
  for (long i = 0; i < size;) {
    long j = i;
    while (j < size && pixels[j] == pixels[i]) ++j;
    if (pixels[i] != 0 && (j - i) * 50 >= size) {
      best[n].rgb = pixels[i];
      best[n].count = j - i;
      ++n;
      qsort(best, (size_t)n, sizeof *best, byCountDown);
      if (n > kMaxColours) n = kMaxColours;
    }
    i = j;
  }
  memcpy(out, best, (size_t)n * sizeof *best);
  return n;
}

static int painted(const unsigned long* pixels, long size, const Colour* wanted, int n) {
  for (int c = 0; c < n; ++c) {
    long count = 0;
    for (long i = 0; i < size; ++i) count += pixels[i] == wanted[c].rgb;
    if (count * 5 < wanted[c].count * 4) return 0;
  }
  return 1;
}

static int parseColours(const char* text, Colour* out) {
  int n = 0;
  while (*text && n < kMaxColours) {
    char* end;
    out[n].rgb = strtoul(text, &end, 16);
    if (*end != ':') return -1;
    out[n].count = strtol(end + 1, &end, 10);
    ++n;
    if (*end == ',') ++end;
    text = end;
  }
  return n;
}

/* pid and its descendants alive now (from each process's parent in /proc), pid first. */
static int processTree(pid_t pid, pid_t* tree) {
  int n = 0;
  tree[n++] = pid;
  for (int grew = 1; grew;) {
    grew = 0;
    DIR* proc = opendir("/proc");
    if (!proc) break;
    struct dirent* entry;
    while ((entry = readdir(proc)) && n < kMaxTree) {
      const pid_t child = (pid_t)atoi(entry->d_name);
      if (child <= 0) continue;
      int known = 0;
      for (int i = 0; i < n; ++i) known |= tree[i] == child;
      if (known) continue;
      char path[64], line[512];
      snprintf(path, sizeof path, "/proc/%d/stat", (int)child);
      FILE* f = fopen(path, "r");
      if (!f) continue;
      const int got = fgets(line, sizeof line, f) != NULL;
      fclose(f);
      const char* close = got ? strrchr(line, ')') : NULL;
      int parent = 0;
      if (!close || sscanf(close + 2, "%*c %d", &parent) != 1) continue;
      for (int i = 0; i < n; ++i) {
        if (tree[i] == parent) {
          tree[n++] = child;
          grew = 1;
          break;
        }
      }
    }
    closedir(proc);
  }
  return n;
}

static long pssKiB(pid_t pid) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/smaps_rollup", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return 0;
  long kib = 0;
  while (fgets(line, sizeof line, f)) {
    if (strncmp(line, "Pss:", 4) == 0) {
      kib = strtol(line + 4, NULL, 10);
      break;
    }
  }
  fclose(f);
  return kib;
}

/* User + system time, and that of reaped children, from /proc, in ms (clock-tick resolution). */
static double procCpuMs(pid_t pid) {
  char path[64], line[1024];
  snprintf(path, sizeof path, "/proc/%d/stat", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return 0;
  const int got = fgets(line, sizeof line, f) != NULL;
  fclose(f);
  const char* close = got ? strrchr(line, ')') : NULL;
  unsigned long long ut = 0, st = 0, cut = 0, cst = 0;
  if (!close || sscanf(close + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu %llu %llu",
                       &ut, &st, &cut, &cst) != 4) {
    return 0;
  }
  return (double)(ut + st + cut + cst) * 1000.0 / (double)sysconf(_SC_CLK_TCK);
}

static void copySmaps(pid_t pid, const char* to) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/smaps", (int)pid);
  FILE* in = fopen(path, "r");
  FILE* out = fopen(to, "w");
  if (in && out) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, in)) > 0) fwrite(buffer, 1, n, out);
  }
  if (in) fclose(in);
  if (out) fclose(out);
}

static int usage(void) {
  fprintf(stderr,
          "usage: first_paint --calibrate [--settle-ms N] program [args...]\n"
          "       first_paint --colours RRGGBB:N[,...] [--smaps FILE] program [args...]\n");
  return 2;
}

int main(int argc, char** argv) {
  int calibrate = 0, settleMs = 1500, wantedCount = 0;
  const char* smapsFile = NULL;
  Colour wanted[kMaxColours];
  int first = 1;
  while (first < argc && argv[first][0] == '-') {
    if (strcmp(argv[first], "--calibrate") == 0) {
      calibrate = 1;
      first += 1;
      continue;
    }
    if (first + 1 >= argc) return usage();
    if (strcmp(argv[first], "--settle-ms") == 0) {
      settleMs = atoi(argv[first + 1]);
    } else if (strcmp(argv[first], "--smaps") == 0) {
      smapsFile = argv[first + 1];
    } else if (strcmp(argv[first], "--colours") == 0) {
      wantedCount = parseColours(argv[first + 1], wanted);
      if (wantedCount <= 0) return usage();
    } else {
      return usage();
    }
    first += 2;
  }
  if (first >= argc || (!calibrate && wantedCount == 0)) return usage();
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "first_paint: cannot open the X display\n");
    return 2;
  }
  XSetErrorHandler(ignoreXError);
  int damageEvent = 0, damageError = 0;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
    fprintf(stderr, "first_paint: the X server has no DAMAGE extension\n");
    return 2;
  }
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const double start = nowMs();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[first], argv + first);
    _exit(127);
  }
  // The map first; give up if the program ends before (not found, crashed, no display).
  double mapped = -1;
  Window window = 0;
  const int xfd = ConnectionNumber(display);
  while (mapped < 0) {
    if (XPending(display) == 0) {
      struct pollfd pfd = {.fd = xfd, .events = POLLIN, .revents = 0};
      poll(&pfd, 1, 100);
      int status;
      if (XPending(display) == 0 && waitpid(pid, &status, WNOHANG) == pid) {
        fprintf(stderr, "first_paint: %s ended before showing a window\n", argv[first]);
        return 1;
      }
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect) {
      mapped = nowMs() - start;
      window = event.xmap.window;
    }
  }

  int status = 0;
  if (calibrate) {
    usleep((useconds_t)settleMs * 1000U);
    long size = 0;
    int width = 0, height = 0;
    unsigned long* pixels = grab(display, window, &size, &width, &height);
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    if (!pixels) {
      fprintf(stderr, "first_paint: the window of %s could not be read\n", argv[first]);
      return 1;
    }
    Colour largest[kMaxColours];
    const int n = largestColours(pixels, size, largest);
    // The three largest: enough to tell a painted board from a cleared window.
    for (int c = 0; c < n && c < 3; ++c) {
      printf("%s%06lx:%ld", c ? "," : "", largest[c].rgb, largest[c].count);
    }
    printf("\n");
    fprintf(stderr, "size %d %d\n", width, height);
    free(pixels);
    return n > 0 ? 0 : 1;
  }

  // Each change of the window's pixels (DAMAGE) stops the program before they are read, so
  // that no work it does after its first frame counts; a slow poll covers a missed report.
  Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  XSync(display, False);
  double paintedAt = -1;
  int check = 1;
  while (paintedAt < 0) {
    if (check) {
      kill(pid, SIGSTOP);
      if (waitpid(pid, &status, WUNTRACED) != pid || !WIFSTOPPED(status)) {
        fprintf(stderr, "first_paint: %s ended before painting its window\n", argv[first]);
        return 1;
      }
      const double now = nowMs() - start;
      XDamageSubtract(display, damage, None, None);
      long size = 0;
      int width = 0, height = 0;
      unsigned long* pixels = grab(display, window, &size, &width, &height);
      if (pixels && painted(pixels, size, wanted, wantedCount)) paintedAt = now;
      free(pixels);
      if (paintedAt >= 0) break;
      kill(pid, SIGCONT);
      if (now > kGiveUpMs) {
        fprintf(stderr, "first_paint: %s painted none of the colours in time\n", argv[first]);
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return 1;
      }
    }
    check = 0;
    if (XPending(display) == 0) {
      struct pollfd pfd = {.fd = xfd, .events = POLLIN, .revents = 0};
      check = poll(&pfd, 1, kPollMs) == 0;
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    check = event.type == damageEvent + XDamageNotify;
  }

  pid_t tree[kMaxTree];
  const int n = processTree(pid, tree);
  for (int i = 0; i < n; ++i) kill(tree[i], SIGSTOP);
  long pss = 0;
  double othersCpu = 0;
  for (int i = 0; i < n; ++i) {
    pss += pssKiB(tree[i]);
    if (i > 0) othersCpu += procCpuMs(tree[i]);
  }
  if (smapsFile) copySmaps(pid, smapsFile);
  for (int i = n - 1; i >= 0; --i) kill(tree[i], SIGKILL);
  struct rusage usage;
  wait4(pid, &status, 0, &usage);
  const double cpu = (double)(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000.0 +
                     (double)(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000.0 + othersCpu;
  printf("%.1f %.1f %ld %.1f\n", paintedAt, cpu, pss, mapped);
  XCloseDisplay(display);
  return 0;
}
