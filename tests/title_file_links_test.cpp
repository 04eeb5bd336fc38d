// Title files that are symbolic links: the link stays a link, the file it ends at gets the
// new name by the same replace in that file's own folder, and nothing stays behind; the
// same for the ceremony's write and for the reset.
#include "platform/errors.h"
#include "tests/test_support.h"
#include "tests/title_test_support.h"
#include "tests/title_writers.h"
#include "titles/title_files.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace {

namespace fs = std::filesystem;

// Every entry under the folder, as paths relative to it.
std::set<std::string> entriesUnder(const fs::path& folder) {
    // The iterator lists a symbolic link as an entry but does not descend through a link to a
    // folder, so a circle of links cannot trap the walk. The set makes the unspecified visiting
    // order irrelevant.
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        names.insert(entry.path().lexically_relative(folder).string());
    }
    return names;
}

struct LinkCase {
    const char* label;
    // Links from demi.hi on, each as (link, text of the link); "@" in a text stands for the
    // test's folder, for absolute links.
    std::vector<std::pair<std::string, std::string>> links;
    std::string endFile; // the file the links end at
    // When false, the link dangles at first and the write has to create the file it points to.
    bool endFileThere;
};

// In the chain row, demi.hi leads to links/lord, whose text ../shared/demi.hi counts from links/,
// so it ends at shared/demi.hi. Resolving that text from the test's folder would miss the file.
const std::vector<LinkCase> linkCases = {
    {"relative link into a sub-folder", {{"demi.hi", "scores/demi.hi"}}, "scores/demi.hi", true},
    {"absolute link", {{"demi.hi", "@/shared/lord.txt"}}, "shared/lord.txt", true},
    {"chain of relative links, each from its own folder",
     {{"demi.hi", "links/lord"}, {"links/lord", "../shared/demi.hi"}},
     "shared/demi.hi",
     true},
    {"link to a file that is not there yet",
     {{"demi.hi", "scores/demi.hi"}},
     "scores/demi.hi",
     false},
    {"link beside its file", {{"demi.hi", "lord.hi"}}, "lord.hi", true},
};

TEST(TitleFileLinks, TheLinkStaysAndTheFileItEndsAtGetsTheName) {
    for (const TitleWriter& writer : titleWriters) {
        for (const LinkCase& row : linkCases) {
            SCOPED_TRACE(writer.label);
            const TemporaryFolder folder;
            const std::string here = folder.path().string();
            std::set<std::string> expectedEntries;
            // A bare name such as lord.hi has an empty parent path, which names no folder to
            // create, so "." stands in for it.
            fs::create_directories(fs::path(row.endFile).parent_path().empty()
                                       ? fs::path(".")
                                       : fs::path(row.endFile).parent_path());
            if (row.endFileThere) {
                // The old name is longer than "Alice", so any tail left by an incomplete overwrite
                // shows in the byte comparison.
                putFile(row.endFile, "\"The Old Lord\"\r\n");
            }
            for (const auto& [link, text] : row.links) {
                // For "@/shared/lord.txt", substr(1) drops the "@" and leaves "/shared/lord.txt"
                // to follow the folder's path.
                const std::string target = text[0] == '@' ? here + text.substr(1) : text;
                if (!fs::path(link).parent_path().empty()) {
                    fs::create_directories(fs::path(link).parent_path());
                }
                fs::create_symlink(target, link);
            }
            // This snapshot must be taken before the write, so that a stray temporary file in any
            // sub-folder counts as a difference later.
            for (const auto& entry : fs::recursive_directory_iterator(folder.path())) {
                expectedEntries.insert(entry.path().lexically_relative(folder.path()).string());
            }
            // The set ignores this when the file already exists; in the dangling-link row it is
            // the one new entry allowed.
            expectedEntries.insert(row.endFile);

            EXPECT_NO_THROW(writer.write(lordFile, "Alice")) << row.label;

            for (const auto& [link, text] : row.links) {
                const std::string target = text[0] == '@' ? here + text.substr(1) : text;
                EXPECT_TRUE(fs::is_symlink(link))
                    << row.label << ": " << link << " is still a link";
                // read_symlink returns the stored text without resolving it, so even a link
                // rewritten to reach the same file by another path fails here.
                EXPECT_EQ(fs::read_symlink(link).string(), target) << row.label << ": " << link;
            }
            EXPECT_EQ(fileBytes(row.endFile), "\"Alice\"\r\n") << row.label;
            EXPECT_EQ(readTitleHolderName(lordFile), "Alice")
                << row.label << ": read through the link";
            EXPECT_EQ(entriesUnder(folder.path()), expectedEntries)
                << row.label << ": nothing else is left in any folder";
        }
    }
}

TEST(TitleFileLinks, LinksInACircleFailNamingTheFileAndStayAsTheyWere) {
    for (const TitleWriter& writer : titleWriters) {
        SCOPED_TRACE(writer.label);
        const TemporaryFolder folder;
        // The first link dangles until the next line closes the circle; creating a symbolic link
        // does not need its target to exist.
        fs::create_symlink("loop.hi", lordFile);
        fs::create_symlink(lordFile, "loop.hi");
        try {
            writer.write(lordFile, "Alice");
            // ADD_FAILURE records the failure without leaving the test, so the checks on the links
            // below still run.
            ADD_FAILURE() << "a write through links in a circle succeeded";
        } catch (const PlatformError& error) {
            EXPECT_NE(std::string(error.what()).find(lordFile), std::string::npos)
                << "the failure names the file: " << error.what();
        }
        EXPECT_THROW(readTitleHolderName(lordFile), PlatformError);
        EXPECT_EQ(fs::read_symlink(lordFile), "loop.hi");
        EXPECT_EQ(fs::read_symlink("loop.hi"), lordFile);
        EXPECT_EQ(entriesUnder(folder.path()), (std::set<std::string>{lordFile, "loop.hi"}));
    }
}

} // namespace
