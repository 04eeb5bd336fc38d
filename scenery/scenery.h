// The landscape the targets fly over: sky and ground, the sun or moon, and the trees,
// clouds and stars scattered by the random source.
#pragma once

class GraphicsScreen;
struct Platform;

// Clears the graphics screen, fills it with the sky colour, ground below row 300 from x 1.
void drawBackdrop(Platform& platform, float skyColour, float groundColour);
// The filled disc of radius 30 at (480, 30); redrawn before every target.
void drawSunOrMoon(GraphicsScreen& graphics, float colour);
// floor(count) trees (none below 1), positions continuing the random sequence.
void drawTrees(Platform& platform, float treeColour, float count);
// floor(count) one-pixel stars, the random source stirred by the clock before each.
void drawStars(Platform& platform, float count);
// floor(count) white clouds, the random source stirred by the clock before each.
void drawClouds(Platform& platform, float count);
