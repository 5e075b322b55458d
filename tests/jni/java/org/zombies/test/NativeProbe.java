package org.zombies.test;

/** Test-only entries compiled into the probe build of the library. */
public final class NativeProbe {
    public static native String macAddress();
    public static native int systemUptime();
    public static native String lastDeviceInfo();
    /** Queues analytics packets of every kind and runs `frames` frames of 1/60 s. */
    public static native void sendAllAnalytics();
    public static native int runAnalyticsFrames(int frames);
    public static native String designSize();
}
