package com.oxygrove.game;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity with the game's libraries. SDL loads them in this order
 * and calls SDL_main in the last one, libmain.so, which CMake builds from the game's sources.
 */
public class OxygroveActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_image", "SDL2_ttf", "SDL2_mixer", "main"};
    }
}
