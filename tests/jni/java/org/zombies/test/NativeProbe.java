package org.zombies.test;

/** Test-only entries compiled into the probe build of the library. */
public final class NativeProbe {
    public static native String macAddress();
    public static native int systemUptime();
    /** PlatformUtility::OpenWebPage: whether the host opened the page. */
    public static native boolean openWebPage(String url);
    public static native String lastDeviceInfo();
    /** Queues analytics packets of every kind and runs `frames` frames of 1/60 s. */
    public static native void sendAllAnalytics();
    public static native int runAnalyticsFrames(int frames);
    public static native String designSize();
    /** The battle field in the frame, "x,y WxH" in points. */
    public static native String fieldRect();
    /** Where a touch at the surface pixel (top-left origin) lands in design points, "x,y" ("none": no renderer). */
    public static native String designPointOfPixel(int px, int py);
    /** Makes a GL context current, as the host's surface does; false without EGL. */
    public static native boolean makeGlSurface(int width, int height);
    /** Destroys the context with all in it and makes a fresh one current. */
    public static native boolean loseGlSurface();
    /** Runs one frame of a probe scene and returns a digest of the drawn frame ("none": nothing drawn). */
    public static native String drawFrame();
}
