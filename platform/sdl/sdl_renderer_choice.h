// Which of SDL's renderers draws the window. Where OpenGL is emulated on the processor
// (Mesa's llvmpipe, as under Xvfb), SDL's software renderer costs far less; elsewhere
// SDL's accelerated default is kept.
#pragma once

// Sets SDL's renderer hints before the window gets its renderer; settings the player
// gave in SDL's environment variables still win.
void chooseRenderer();
