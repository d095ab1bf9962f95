/*
 * Joins the site address and the list's file name at start-up.
 */
#include "app/AppConstants.h"

const std::string kVideoListUrl = std::string(PLINKIT_WEB_SITE) + "/videos.json";
