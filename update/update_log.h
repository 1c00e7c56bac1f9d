// update_log.h: one line per update in the user's state folder.
#pragma once

#include <filesystem>
#include <string>

namespace varnik {

// $XDG_STATE_HOME/varnik/update.log, with ~/.local/state as the default state home.
std::filesystem::path updateLogPath();

// Appends "<UTC time> <text>" as one line (newlines in text become spaces); false on failure.
bool appendUpdateLog(const std::string& text);

}  // namespace varnik
