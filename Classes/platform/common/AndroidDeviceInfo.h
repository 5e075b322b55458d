#pragma once

#include <string>

// The device description the host delivers once after start (sent to the server as
// get_android_device_info).
struct AndroidDeviceInfo {
    std::string mac;
    std::string factory;
    std::string model;
    std::string android_version;
    std::string device_imei;
    std::string cpu_abi;
    std::string cpu_name;
    std::string cpu_num;
    std::string memory_total;
    std::string memory_avail;
};
