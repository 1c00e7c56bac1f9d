// update_window_fake_companion.cpp: stands in for varnik-online in the update window's tests.
// "update URL SHA SIZE VERSION ROOT": the URL's last segment says what to report.
//   done     progress, unpacking, done
//   refused  progress, then a refused release
//   silent   nothing at all (as a companion that died)
//   slow     progress, then waits to be stopped; its id goes to ROOT\companion.pid first
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv) {
  if (argc < 7 || std::string(argv[1]) != "update") return 2;
  const std::string url = argv[2];
  const std::string how = url.substr(url.rfind('/') + 1);
  const std::string root = argv[6];
  const auto say = [](const char* line) {
    std::printf("%s\r\n", line);
    std::fflush(stdout);
    Sleep(20);
  };
  if (how == "done") {
    say("progress 50 100 1048576 2097152");
    say("progress 100 120 2097152 2097152");
    say("unpacking 100");
    std::printf("done %s\\versions\\1.8\r\n", root.c_str());
  } else if (how == "refused") {
    say("progress 100 120 2097152 2097152");
    say("failed refused the archive's digest differs");
  } else if (how == "slow") {
    std::ofstream(root + "\\companion.pid") << GetCurrentProcessId();
    say("progress 10 5 1024 10240");
    Sleep(60000);
  }
  return 0;
}
