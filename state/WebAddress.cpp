/*
 * Looks up the web address setting anew on each call, taking an empty stored value as missing.
 */
#include "state/WebAddress.h"

#include "state/SettingsKey.h"

std::string WebAddress() {
    std::string address = SettingText("WebAddress");
    return address.empty() ? kDefaultWebAddress : address;
}

std::string WebUrl() {
    std::string address = WebAddress();
    if (address.find("://") == std::string::npos)
        address = "http://" + address;
    return address;
}
