package com.norvik.tandor.push;

/** The host renderer: tells the library when its drawing surface exists. */
public final class GameRenderer {
    public native void nativeInit(int width, int height);
}
