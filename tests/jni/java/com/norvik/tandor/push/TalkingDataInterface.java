package com.norvik.tandor.push;

import java.util.ArrayList;
import java.util.List;

/** The analytics side of the test host: records every call as text. */
public final class TalkingDataInterface {
    public static final List<String> calls = new ArrayList<>();

    public static void InitAcount(String account) { calls.add("InitAcount " + account); }
    public static void SetAccountType(int type) { calls.add("SetAccountType " + type); }
    public static void SetLevel(int level) { calls.add("SetLevel " + level); }
    public static void SetGameServer(String server) { calls.add("SetGameServer " + server); }
    public static void OnRewardVirtualCurrency(double amount, String reason) {
        calls.add("OnRewardVirtualCurrency " + amount + " " + reason);
    }
    public static void OnPurchase(String item, int count, double price) {
        calls.add("OnPurchase " + item + " " + count + " " + price);
    }
    public static void OnUse(String item, double count) { calls.add("OnUse " + item + " " + count); }
    public static void OnMissionBegin(String mission) { calls.add("OnMissionBegin " + mission); }
    public static void OnMissionCompleted(String mission) { calls.add("OnMissionCompleted " + mission); }
    public static void OnMissionFailed(String mission, String cause) {
        calls.add("OnMissionFailed " + mission + " " + cause);
    }
    // OnNoCoin is left out on purpose: the library must log and carry on.
}
