package com.norvik.tandor.push;

import java.util.ArrayList;
import java.util.List;

/** The device side of the test host: fixed answers, the device-information round trip and the pages opened. */
public final class PlatformAndroid {
    public static int deviceInfoRequests = 0;
    public static final List<String> openedPages = new ArrayList<>();

    public static String getLocalMac() { return "02:00:5e:10:00:01"; }

    public static String GetSystemUptime() { return "86461"; }

    public static void GetAndroidDeviceInfo() {
        deviceInfoRequests++;
        NativeFinish("02:00:5e:10:00:01", "TestFactory", "Model X", "13", "imei-0", "arm64-v8a",
                     "Cortex", "8", "7800000", "3100000");
    }

    /** Opens pages of the web only, as the real host's browser intent does. */
    public static boolean openWebPage(String url) {
        if (!url.startsWith("https://") && !url.startsWith("http://")) return false;
        openedPages.add(url);
        return true;
    }

    public static native void NativeFinish(String mac, String factory, String model, String androidVersion,
                                           String deviceImei, String cpuAbi, String cpuName, String cpuNum,
                                           String memoryTotal, String memoryAvail);
}
