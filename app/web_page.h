// web_page.h: opens a web address in the user's browser.
#pragma once

#include <string_view>

namespace varnik {

// Hands the address (UTF-8) to the desktop's browser. Reports nothing: a page that cannot be
// opened is not the program's business to announce.
void openWebPage(std::string_view address);

}  // namespace varnik
