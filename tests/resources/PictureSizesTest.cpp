#include "tests/resources/ResourceTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace {

using namespace resources;

struct Picture {
    std::string path; // as the app names it, e.g. "res/toboBlock.png"
    int width = 0;    // design units
    int height = 0;
};

// The inventory's table rows: | `path` | W x H | ...
std::vector<Picture> readInventory() {
    std::vector<Picture> pictures;
    std::ifstream in(sourcePath("art/INVENTORY.md"));
    const std::regex row(R"(^\|\s*`([^`]+)`\s*\|\s*(\d+)\s*x\s*(\d+)\s*\|)");
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, row)) pictures.push_back({m[1], std::stoi(m[2]), std::stoi(m[3])});
    return pictures;
}

uint32_t be(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | static_cast<unsigned char>(b.at(at + i));
    return v;
}

// Pixel size from the file's own header: a PNG's IHDR, or a JPEG's start-of-frame; nothing for anything else.
std::optional<std::pair<uint32_t, uint32_t>> imageSize(const std::string& bytes) {
    static const std::string pngSignature("\x89PNG\r\n\x1a\n", 8);
    if (bytes.size() >= 24 && bytes.compare(0, 8, pngSignature) == 0 && bytes.compare(12, 4, "IHDR") == 0)
        return std::make_pair(be(bytes, 16, 4), be(bytes, 20, 4));
    if (bytes.size() < 4 || be(bytes, 0, 2) != 0xFFD8) return std::nullopt;
    for (size_t at = 2; at + 9 < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        uint32_t marker = static_cast<unsigned char>(bytes[at + 1]);
        uint32_t length = be(bytes, at + 2, 2);
        bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) return std::make_pair(be(bytes, at + 7, 2), be(bytes, at + 5, 2));
        at += 2 + length;
    }
    return std::nullopt;
}

std::string sourceFor(const std::string& picture) {
    auto dot = picture.rfind('.');
    std::string stem = picture.substr(0, dot);
    return picture.substr(dot) == ".jpg" ? stem + ".jpg.svg" : stem + ".svg";
}

// Every picture the app names is in each size folder at its design size times the folder's scale, in the format
// its name says, and its source declares that same design size.
TEST(PictureSizesTest, EveryListedPictureIsRenderedAtEachScale) {
    auto pictures = readInventory();
    ASSERT_GT(pictures.size(), 100u) << "the inventory table could not be read";
    const std::pair<const char*, int> folders[] = {{"sd", 1}, {"hd", 2}, {"hdr", 4}};
    const std::regex svgSize(R"re(<svg[^>]*\swidth="(\d+)"\s+height="(\d+)")re");
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.path);
        auto svg = readFile(sourcePath("art/" + sourceFor(picture.path)));
        ASSERT_TRUE(svg) << "no source";
        std::smatch m;
        ASSERT_TRUE(std::regex_search(*svg, m, svgSize));
        EXPECT_EQ(std::stoi(m[1]), picture.width);
        EXPECT_EQ(std::stoi(m[2]), picture.height);
        bool jpeg = picture.path.ends_with(".jpg");
        for (auto [folder, scale] : folders) {
            auto bytes = readFile(builtPath(std::string(folder) + "/" + picture.path));
            ASSERT_TRUE(bytes) << "missing in " << folder;
            auto size = imageSize(*bytes);
            ASSERT_TRUE(size) << folder << ": not a readable picture";
            EXPECT_EQ(jpeg, bytes->compare(0, 2, "\xFF\xD8") == 0) << folder << ": format differs from the name";
            EXPECT_EQ(size->first, static_cast<uint32_t>(picture.width * scale)) << folder;
            EXPECT_EQ(size->second, static_cast<uint32_t>(picture.height * scale)) << folder;
        }
    }
}

// A drawing that the inventory does not list is a picture nobody sized for its screen.
TEST(PictureSizesTest, InventoryListsEverySource) {
    std::set<std::string> listed;
    for (const auto& picture : readInventory()) listed.insert(sourceFor(picture.path));
    const std::filesystem::path art = sourcePath("art");
    std::vector<std::string> unlisted;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(art)) {
        auto rel = std::filesystem::relative(entry.path(), art).string();
        if (entry.is_regular_file() && rel.ends_with(".svg") && !rel.starts_with("tools/") && !listed.count(rel))
            unlisted.push_back(rel);
    }
    EXPECT_TRUE(unlisted.empty()) << "first unlisted source: " << (unlisted.empty() ? "" : unlisted.front());
}

} // namespace
