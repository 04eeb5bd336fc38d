// The texts of the set-piece screens with their places and colours: the title screen,
// the title holders and the two crowning ceremonies. Rows and columns count from 1.
#pragma once
#include <string_view>

struct PlacedText {
    int row;
    int column;
    int colour;
    std::string_view text;
};

// The title screen; the cursor is left at the start of row 21.
inline constexpr PlacedText titleScreenName{10, 26, 15, "VLORP Ver. 1.6"};
inline constexpr PlacedText titleScreenPrompt{20, 13, 15, "Press any key to play."};

// The title holders: each label followed by its holder's name, then the star frame.
inline constexpr PlacedText titleHoldersHeading{8, 23, 15, "V L O R P  :  T H E   G A M E"};
inline constexpr PlacedText lordHolderLabel{10, 26, 15, "The Lord of Vlorp: "};
inline constexpr PlacedText kingHolderLabel{12, 26, 14, "The KING of VLORP: "};
inline constexpr int titleHoldersStarColour = 4;
inline constexpr int titleHoldersBackground = 0;

// The ceremonies: the name entry on the graphics screen, then the announcement
// "<new> kicked out <old> to become the : " and the banner on the text screen.
inline constexpr const char* namePrompt = "Please enter your name : ";
inline constexpr PlacedText announcementStart{2, 2, 7, ""};
inline constexpr std::string_view kickedOut = " kicked out ";
inline constexpr std::string_view toBecome = " to become the : ";
// The banner's colour is also the star frame's.
inline constexpr PlacedText lordBanner{10, 17, 15, "L O R D  O F  V L O R P ! ! ! ! !"};
inline constexpr PlacedText kingBanner{10, 21, 14, " K I N G  O F  V L O R P ! ! ! ! !"};
