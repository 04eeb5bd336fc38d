// One write of a title file told step by step, for a caller that must see each step
// happen; writeTitleHolderName is the same write without an onlooker.
#pragma once
#include <functional>
#include <string>
#include <string_view>

// Each step of a write, in the order it is taken. A replaced file goes through the steps
// up to folderFlushed; a file written in place (its folder is closed to the player, or the
// replacement could not carry the file's group) takes the last three instead.
enum class TitleWriteStep {
    folderLocked,
    leftoversRemoved,
    temporaryCreated,
    nameWritten,
    modeAndGroupKept,
    temporaryFlushed,
    renamedIntoPlace,
    folderFlushed,
    recordWritten,
    fileTruncated,
    fileFlushed,
};

// Writes the quoted name and CR LF as writeTitleHolderName does, calling afterStep (when
// given) after each step.
void writeTitleHolderNameStepByStep(const std::string& fileName, std::string_view name,
                                    const std::function<void(TitleWriteStep)>& afterStep);
