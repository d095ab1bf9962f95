/*
 * Checks the two built video lists entry by entry and gathers the site of their links in one set,
 * which is judged after both have been read.
 */
#include "tests/resources/ResourceTree.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <set>

namespace {

using namespace resources;

// Gives the scheme and host of a link. The search for '/' starts 3 characters on, past the slashes
// of "://"; without a path the whole link is returned.
std::string siteOf(const std::string& link) {
    auto host = link.find("://");
    if (host == std::string::npos) return "";
    auto path = link.find('/', host + 3);
    return link.substr(0, path);
}

// Both seed lists parse as the Media tab parses the cache, and every link is https on the one configured site.
TEST(VideoLists, SeedListsHoldWholeEntriesWithHttpsLinksOnOneSite) {
    std::set<std::string> sites;
    for (const char* file : {"videos/videoDict.txt", "videos/videoDict_cn.txt"}) {
        SCOPED_TRACE(file);
        auto text = readFile(builtPath(file));
        ASSERT_TRUE(text);
        rapidjson::Document list;
        list.Parse(text->c_str(), text->size());
        ASSERT_FALSE(list.HasParseError());
        // The order matters: members may only be looked up on an object.
        ASSERT_TRUE(list.IsObject() && list.HasMember("videos") && list["videos"].IsArray());
        EXPECT_GE(list["videos"].Size(), 3u);
        for (const auto& video : list["videos"].GetArray()) {
            ASSERT_TRUE(video.IsObject());
            for (const char* member : {"name", "desc", "link"})
                EXPECT_TRUE(video.HasMember(member) && video[member].IsString() && video[member].GetStringLength() > 0)
                    << member;
            // The checks above do not stop the test, so an entry without a text link must be
            // passed over before GetString().
            if (!video.HasMember("link") || !video["link"].IsString()) continue;
            std::string link = video["link"].GetString();
            EXPECT_EQ(link.rfind("https://", 0), 0u) << link;
            EXPECT_EQ(link.find('@'), std::string::npos) << "unfilled setting in " << link;
            sites.insert(siteOf(link));
        }
    }
    EXPECT_EQ(sites.size(), 1u);
}

} // namespace
