package com.norvik.tandor.push;

/** The device side of the test host: fixed answers, and the device-information round trip. */
public final class PlatformAndroid {
    public static int deviceInfoRequests = 0;

    public static String getLocalMac() { return "02:00:5e:10:00:01"; }

    public static String GetSystemUptime() { return "86461"; }

    public static void GetAndroidDeviceInfo() {
        deviceInfoRequests++;
        NativeFinish("02:00:5e:10:00:01", "TestFactory", "Model X", "13", "imei-0", "arm64-v8a",
                     "Cortex", "8", "7800000", "3100000");
    }

    public static native void NativeFinish(String mac, String factory, String model, String androidVersion,
                                           String deviceImei, String cpuAbi, String cpuName, String cpuNum,
                                           String memoryTotal, String memoryAvail);
}
