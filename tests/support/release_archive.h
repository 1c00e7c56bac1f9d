// release_archive.h: the entries of a release archive as the maker's tools write it: its files
// and the manifest that lists them (unsigned; a build with a key would refuse it).
#pragma once

#include <string>
#include <vector>

#include "platform/sha256.h"
#include "tests/support/archive_writer.h"
#include "update/release_layout.h"
#include "update/release_manifest.h"

namespace varnik::testing {

// Files at the archive's root are programs, files in folders data. `platform` as the manifest
// names it ("" for the shared address's).
inline std::vector<Entry> releaseEntries(const std::vector<Entry>& files,
                                         const std::string& version = "1.8",
                                         const std::string& platform = "") {
  ReleaseManifest manifest{"numvex", version, {}, platform};
  for (const Entry& file : files) {
    const bool program = file.name.find('/') == std::string::npos;
    manifest.files.push_back({file.name, file.data.size(), sha256Hex(file.data), program});
  }
  std::vector<Entry> entries = files;
  entries.push_back({std::string(kManifestName), manifestBody(manifest) + "sig unsigned\n"});
  return entries;
}

// A game that answers --version as a release's game must.
inline std::string gameAnswering(const std::string& version) {
  return "#!/bin/sh\necho 'varnik-sudoku " + version + "'\n";
}

}  // namespace varnik::testing
