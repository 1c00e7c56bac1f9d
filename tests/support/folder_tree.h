// folder_tree.h: a whole folder as a map of paths to contents, to compare before and after.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/support/files.h"

namespace varnik::testing {

// Relative "/"-separated path -> file content; folders read "/", symbolic links "-> target".
using Tree = std::map<std::string, std::string>;

inline Tree snapshot(const std::filesystem::path& folder) {
  Tree tree;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).generic_string();
    tree[name] = entry.is_symlink()     ? "-> " + std::filesystem::read_symlink(entry).string()
                 : entry.is_directory() ? "/"
                                        : readFile(entry.path());
  }
  return tree;
}

inline void writeFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

}  // namespace varnik::testing
