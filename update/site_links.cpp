// site_links.cpp: building the page addresses.
#include "update/site_links.h"

namespace varnik {

std::string siteLink(std::string_view siteBase, std::string_view appKey, std::string_view machineId,
                     std::string_view pagePath) {
  std::string link(siteBase);
  link += pagePath;
  link += "?softname=";
  link += appKey;
  link += "&diskcode=";
  link += machineId;
  return link;
}

std::string helpPageLink(std::string_view productPage) {
  return std::string(productPage) + "help.html";
}

std::string feedbackPageLink(std::string_view siteBase, std::string_view appKey,
                             std::string_view machineId) {
  return siteLink(siteBase, appKey, machineId, "ext/feedback.php");
}

std::string homePageLink(std::string_view productPage) {
  return std::string(productPage);
}

}  // namespace varnik
