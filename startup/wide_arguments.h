// wide_arguments.h: a Windows program's arguments as UTF-8. Windows hands wmain() its arguments
// in UTF-16; main() would get them in the ANSI code page, which cannot hold every folder name.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace varnik {

// The arguments after the program's own name.
inline std::vector<std::string> utf8Arguments(int argc, wchar_t** argv) {
  std::vector<std::string> out;
  for (int i = 1; i < argc; ++i) {
    const std::u8string text = std::filesystem::path(argv[i]).u8string();
    out.emplace_back(text.begin(), text.end());
  }
  return out;
}

}  // namespace varnik
