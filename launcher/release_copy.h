// release_copy.h: the release's own copy of the launcher, for a package that carries the
// launcher once.
#pragma once

#include <filesystem>
#include <string>

namespace varnik {

// The Windows packages carry the launcher once, as the folder's top program: the release's own
// copy, which its manifest lists and which an update brings, is given back as a second name of
// the top program at the first start (under the update lock; `lockHeld` when the updater holds
// it for this start). Later starts find it: one look. Elsewhere it does nothing.
void completeRelease(const std::filesystem::path& root, const std::string& version, bool lockHeld);

}  // namespace varnik
