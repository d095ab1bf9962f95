#pragma once

#include <string>
#include <vector>

// One video of the Media tab: what its row shows and the web address it opens.
class VideoEntity {
public:
    VideoEntity(std::string name, std::string desc, std::string link)
        : _name(std::move(name)), _desc(std::move(desc)), _link(std::move(link)) {}

    const std::string& getName() const { return _name; }
    const std::string& getDesc() const { return _desc; }
    const std::string& getLink() const { return _link; }

    // The videos of a video list document, in its order. An element that is not an object with the three text
    // members is skipped. False (and nothing added) when the text is not a JSON object with a "videos" array.
    static bool parseVideoList(const std::string& text, std::vector<VideoEntity>& out);
    // The JSON text with every "\u" escape of an unpaired UTF-16 surrogate turned into "\uFFFD" (U+FFFD), which the
    // JSON reader would otherwise refuse; everything else is left as it is.
    static std::string mendLoneSurrogates(const std::string& text);
    // What a person is told when the list could not be downloaded from `url` (`failure` says why): the Videos tab
    // shows the list the app already has. A site under a reserved name (".example", ".invalid") resolves nowhere, so
    // there the list is the built-in one until the build names the real site.
    static std::string explainUnavailableList(const std::string& url, const std::string& failure);

private:
    std::string _name;
    std::string _desc;
    std::string _link;
};
