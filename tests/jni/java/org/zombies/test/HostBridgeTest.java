package org.zombies.test;

import com.norvik.tandor.push.GameRenderer;
import com.norvik.tandor.push.PlatformAndroid;
import com.norvik.tandor.push.TalkingDataInterface;
import java.util.List;

/** Loads the game library into a Java host and checks every host call in both directions. */
public final class HostBridgeTest {
    private static int passed = 0;
    private static int failed = 0;

    private static void check(String what, Object expected, Object actual) {
        if (expected.equals(actual)) {
            passed++;
        } else {
            failed++;
            System.out.println("FAIL " + what + ": expected <" + expected + "> got <" + actual + ">");
        }
    }

    public static void main(String[] args) {
        System.load(args[0]);

        check("mac", "02:00:5e:10:00:01", NativeProbe.macAddress());
        check("uptime", 86461, NativeProbe.systemUptime());
        // The host's answer comes back: a page it opens and one it refuses.
        check("web page opened", true, NativeProbe.openWebPage("https://zombie-garden.example/more"));
        check("other address refused", false, NativeProbe.openWebPage("file:///sdcard/x.html"));
        check("pages the host opened", List.of("https://zombie-garden.example/more"), PlatformAndroid.openedPages);

        // The first surface launches the game and asks the host for the device description once.
        boolean gl = NativeProbe.makeGlSurface(1280, 720);
        if (!gl) System.out.println("SKIP drawing checks: no EGL with OpenGL ES 2 on this machine");
        new GameRenderer().nativeInit(1280, 720);
        check("device info requests", 1, PlatformAndroid.deviceInfoRequests);
        check("device info", "02:00:5e:10:00:01|TestFactory|Model X|13|imei-0|arm64-v8a|Cortex|8|7800000|3100000",
              NativeProbe.lastDeviceInfo());
        check("design size after fitting", "1280x720", NativeProbe.designSize());
        // The battle field is the whole design at one scale, centred; touches reach it through it.
        check("battle field in the frame", "160,0 960x720", NativeProbe.fieldRect());
        String frame = gl ? NativeProbe.drawFrame() : "";
        if (gl) check("a frame is drawn into the surface", false, frame.equals("none"));
        if (gl) check("a touch at the frame's centre", "512,384", NativeProbe.designPointOfPixel(640, 360));
        if (gl) check("a touch at the field's lower left", "0,0", NativeProbe.designPointOfPixel(160, 720));
        // A re-created surface does not launch a second time; it restores the drawing state, so
        // the same frame comes out of the new context.
        if (gl) check("surface lost", true, NativeProbe.loseGlSurface());
        new GameRenderer().nativeInit(1280, 720);
        check("device info requests after surface re-creation", 1, PlatformAndroid.deviceInfoRequests);
        if (gl) check("the same frame after surface re-creation", frame, NativeProbe.drawFrame());

        // The launch queued the start packet; these follow. One packet leaves per 0.2 s.
        NativeProbe.sendAllAnalytics();
        int left = NativeProbe.runAnalyticsFrames(11);
        check("first packets after 11 frames", 0, TalkingDataInterface.calls.size());
        left = NativeProbe.runAnalyticsFrames(600);
        check("queue drained", 0, left);
        List<String> calls = TalkingDataInterface.calls;
        check("analytics calls", List.of(
                "InitAcount 1001", "SetAccountType 0", "SetLevel 7", "SetGameServer s1",
                "OnRewardVirtualCurrency 1200.0 104", "OnPurchase Gift 2 6.0", "OnUse Bomb 1.0",
                "OnMissionBegin 301", "OnMissionCompleted 301", "OnMissionFailed 10000 99"), calls);

        System.out.println(passed + " passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
