#pragma once

// Shared by the collector tests: the simulated НАКО-70 behind both stand-in
// libraries, a meter list that records what the road puts into it, and the
// image file in the test's own program folder.

#include "link/CollectorLink.h"
#include "tests/link/LinkFixture.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace linktest {

class FakeDevices : public DeviceList {
public:
    void ClearDevices() override {
        items.clear();
        selected = -1;
    }
    void AddDevice(const DeviceItem& item) override { items.push_back(item); }
    void SelectFirstDevice() override { selected = items.empty() ? -1 : 0; }
    std::optional<int> SelectedDeviceType() const override {
        if (selected < 0)
            return std::nullopt;
        return items[static_cast<std::size_t>(selected)].typeCode;
    }
    std::string DeviceText() const override {
        return selected < 0 ? std::string() : items[static_cast<std::size_t>(selected)].text;
    }
    void EnableDeviceCombo(bool enable) override { enabled = enable; }
    void RedrawNow() override { ++redraws; }

    // Picks the meter with that number; false when it is not listed.
    bool Select(const std::string& number) {
        const auto found = std::find_if(items.begin(), items.end(), [&](const DeviceItem& item) {
            return item.text == number;
        });
        if (found == items.end())
            return false;
        selected = static_cast<int>(found - items.begin());
        return true;
    }

    std::vector<DeviceItem> items;
    int selected = -1;
    bool enabled = false;
    int redraws = 0;
};

// The simulated meters as the collector lists them: number and type code.
inline const std::vector<DeviceItem> kCollectorMeters{
    {.text = "60125", .typeCode = 9},  {.text = "62240", .typeCode = 63},
    {.text = "63318", .typeCode = 50}, {.text = "61407", .typeCode = 49},
    {.text = "61512", .typeCode = 64}, {.text = "61603", .typeCode = 33},
    {.text = "63705", .typeCode = 44},
};

class CollectorTest : public LinkTest {
protected:
    void SetUp() override {
        LinkTest::SetUp();
        g_Settings.Choice = LINK_COLLECTOR;
        // Nk.dat goes into the current folder: each test has its own.
        previousFolder = fs::current_path();
        fs::current_path(folder.folder);
        frame.start = platform::OleDate(2024, 3, 1, 0, 0, 0);
        frame.end = platform::OleDate(2024, 3, 2, 0, 0, 0);
        Scenario("");
    }
    void TearDown() override {
        fs::current_path(previousFolder);
        LinkTest::TearDown();
    }

    // A short collector memory around the test period; the text adds keys.
    void Scenario(const std::string& text) {
        folder.WriteScenario("nk_end = 2024-03-03 12\nnk_days = 3\n" + text);
    }

    // Reads the collector on an established link, then hangs up as the frame does.
    int Read() {
        Connect(link);
        const int result = collector.ReadCollectorImage();
        Disconnect(link);
        return result;
    }

    // The report of one listed meter for the fixture's period.
    void BuildFor(const std::string& number, int kind) {
        ASSERT_TRUE(devices.Select(number)) << number;
        g_Report.Kind = kind;
        ApplyFormRule();
        collector.BuildCollectorReport();
    }

    std::size_t Count(const std::string& entry) const { return folder.CallsOf(entry).size(); }

    MeterLink link{frame};
    FakeDevices devices;
    CollectorLink collector{frame, devices, link};
    fs::path previousFolder;
};

} // namespace linktest
