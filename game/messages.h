// Every text the game flow prints: the processor question, the colour test, the option
// questions, the results' labels, the challenge ladder's lines and the failure messages.
// Rank titles stand in the rank table of the results.
#pragma once

// Start-up.
inline constexpr const char* processorQuestion = "Press 1 if you have a pentium";
inline constexpr const char* fastProcessorKey = "1";
inline constexpr const char* colourTestText = "Testing colors";

// The option questions; the prompted input adds "? " to each.
inline constexpr const char* targetTotalQuestion = "How many Vlorps do you want to destroy ";
inline constexpr const char* speedQuestion = "Set Speed (The lower the faster) ";
inline constexpr const char* invisibleQuestion = "Occasional Invisible Vlorps ";
inline constexpr const char* dayOrNightQuestion = "Day or Night (D/N) ";
inline constexpr const char* cloudsQuestion = "How many clouds ";
inline constexpr const char* starsQuestion = "How many stars ";
inline constexpr const char* treesQuestion = "How many trees ";

// The flight's line of hits, and the results.
inline constexpr const char* hitsLabel = "Hits :";
inline constexpr const char* resultHitsLabel = "Hits : ";
inline constexpr const char* resultAttemptsLabel = "Attempts : ";
inline constexpr const char* resultPercentageLabel = "Percentage : ";
inline constexpr const char* resultPercentSign = "%";
inline constexpr const char* resultRankingLabel = "Ranking: ";

// The challenge ladder.
inline constexpr const char* challengeOffer[] = {
    "Are you obsessed or something?",
    "Then again, any idiot can get perfect in EASY mode!",
    "You wanna challange?",
    "Well, you just got one!",
    "Press any key to continue.... if you're not scared!",
};
inline constexpr const char* lordMessage =
    "Geez, you annoy me!  Lord of Vlorp, eh!  Lets see you become king!";
inline constexpr const char* beforeKingMessage = "Uhh... do you have anything better to do?";
inline constexpr const char* kingEndMessage =
    "King error: You are just too good!  Go do something else!";
inline constexpr const char* playAgainQuestion = "Play Again (Y/N)";

// The failure handler's message for each error phase.
inline constexpr const char* titleFilesFailure =
    "Missing files: You don't have demi.hi and god.hi!";
inline constexpr const char* colourTestFailure = "Color error: No VGA detected ";
inline constexpr const char* gameFailure =
    "Stupid error: Something has occured that's not supposed to happen. ";
