// site_links.h: addresses of the site's pages that the menus open.
#pragma once

#include <string>
#include <string_view>

namespace varnik {

// siteBase + pagePath + "?softname=" + appKey + "&diskcode=" + machineId
std::string siteLink(std::string_view siteBase, std::string_view appKey, std::string_view machineId,
                     std::string_view pagePath);

std::string helpPageLink(std::string_view productPage);  // productPage + "help.html"
std::string feedbackPageLink(std::string_view siteBase, std::string_view appKey,
                             std::string_view machineId);
std::string homePageLink(std::string_view productPage);  // productPage itself

}  // namespace varnik
