/* wait_visible.c: starts a program and prints how many milliseconds pass until its first
 * top-level window is mapped on the X display, then its resident memory a moment later.
 *
 *   wait_visible [--painted] [--settle-ms N] [--smaps FILE] program [args...]
 *
 * Output, one line: "<ms to visible> <VmRSS in KiB>". With --painted the time runs until the
 * window's first pixels are drawn after the map (the X server's damage report within the
 * window's area), which is what a player sees: a Wine window is mapped before it is painted. With
 * --smaps, the program's /proc/PID/smaps at the moment of the memory reading is copied to FILE, to
 * see where the resident memory is (bench/startup_memory.sh sums it per mapping). The program is
 * killed afterwards. The clock starts right before fork(), so the figure covers loading, start-up
 * and the first map, which is what a player waits for. Meant for a bare X server without a window
 * manager, where a map request is carried out at once. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double nowMs(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (double)ts.tv_sec * 1000.0 + (double)ts.tv_nsec / 1e6;
}

static long rssKiB(pid_t pid) {
  char path[64];
  snprintf(path, sizeof path, "/proc/%d/status", (int)pid);
  FILE* f = fopen(path, "r");
  if (!f) return -1;
  char line[256];
  long kib = -1;
  while (fgets(line, sizeof line, f)) {
    if (strncmp(line, "VmRSS:", 6) == 0) {
      kib = strtol(line + 6, NULL, 10);
      break;
    }
  }
  fclose(f);
  return kib;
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

int main(int argc, char** argv) {
  int settleMs = 1500;
  const char* smapsFile = NULL;
  int painted = 0;
  int first = 1;
  while (first + 1 < argc && argv[first][0] == '-') {
    if (strcmp(argv[first], "--painted") == 0) {
      painted = 1;
      first += 1;
      continue;
    }
    if (strcmp(argv[first], "--settle-ms") == 0) {
      settleMs = atoi(argv[first + 1]);
    } else if (strcmp(argv[first], "--smaps") == 0) {
      smapsFile = argv[first + 1];
    } else {
      break;
    }
    first += 2;
  }
  if (first >= argc) {
    fprintf(stderr,
            "usage: wait_visible [--painted] [--settle-ms N] [--smaps FILE] program [args...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (!display) {
    fprintf(stderr, "wait_visible: cannot open the X display\n");
    return 2;
  }
  Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  // Drawing anywhere on the screen is reported on the root window, as rectangles.
  int damageEvent = 0, damageError = 0;
  if (painted && !XDamageQueryExtension(display, &damageEvent, &damageError)) {
    fprintf(stderr, "wait_visible: the X server has no DAMAGE extension\n");
    return 2;
  }
  if (painted) XDamageCreate(display, root, XDamageReportRawRectangles);
  XSync(display, False);

  const double start = nowMs();
  pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[first], argv + first);
    _exit(127);
  }
  double visible = -1;
  // The mapped window's area on the screen, while its first paint is awaited.
  int mapped = 0;
  XRectangle area = {0, 0, 0, 0};
  // Wait for the map, but give up if the program ends first (not found, crashed, no display).
  const int xfd = ConnectionNumber(display);
  while (visible < 0) {
    if (XPending(display) == 0) {
      struct pollfd pfd = {.fd = xfd, .events = POLLIN, .revents = 0};
      poll(&pfd, 1, 100);
      int status;
      if (XPending(display) == 0 && waitpid(pid, &status, WNOHANG) == pid) {
        fprintf(stderr, "wait_visible: %s ended before showing a window\n", argv[first]);
        XCloseDisplay(display);
        return 1;
      }
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && event.xmap.event == root && !event.xmap.override_redirect &&
        !mapped) {
      if (!painted) {
        visible = nowMs() - start;
        continue;
      }
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, event.xmap.window, &attributes)) {
        area.x = (short)attributes.x;
        area.y = (short)attributes.y;
        area.width = (unsigned short)attributes.width;
        area.height = (unsigned short)attributes.height;
        mapped = 1;
      }
    } else if (painted && mapped && event.type == damageEvent + XDamageNotify) {
      const XDamageNotifyEvent* damage = (const XDamageNotifyEvent*)&event;
      const XRectangle r = damage->area;
      if (r.x < area.x + area.width && area.x < r.x + r.width && r.y < area.y + area.height &&
          area.y < r.y + r.height) {
        visible = nowMs() - start;
      }
    }
  }
  usleep((useconds_t)settleMs * 1000U);
  const long rss = rssKiB(pid);
  if (smapsFile) copySmaps(pid, smapsFile);
  kill(pid, SIGKILL);
  waitpid(pid, NULL, 0);
  printf("%.1f %ld\n", visible, rss);
  XCloseDisplay(display);
  return 0;
}
