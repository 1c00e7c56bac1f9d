// web_page.h: opens a web address in the user's browser.
#pragma once

#include <string_view>

namespace varnik::win {

// Hands the address (UTF-8) to the shell's browser, only if it is an absolute http:// or
// https:// address (isWebPageAddress): never a path, a program or another scheme. True when the
// shell took it; the caller need not report a failure (a page that cannot be opened is not the
// program's business to announce).
bool openWebPage(std::string_view address);

}  // namespace varnik::win
