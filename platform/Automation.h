#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace platform {

// An argument or result of an automation call.
struct Variant {
    enum class Type { Empty, Bool, Long, Text };
    Type type = Type::Empty;
    bool boolean = false;
    long number = 0;
    std::string text; // UTF-8; the platform converts it to the server's string type

    static Variant Bool(bool value) {
        Variant v;
        v.type = Type::Bool;
        v.boolean = value;
        return v;
    }
    static Variant Long(long value) {
        Variant v;
        v.type = Type::Long;
        v.number = value;
        return v;
    }
    static Variant Text(std::string value) {
        Variant v;
        v.type = Type::Text;
        v.text = std::move(value);
        return v;
    }
    bool operator==(const Variant&) const = default;
};

std::string DescribeVariant(const Variant& value);

class AutomationObject;

enum class InvokeKind { Method, PropertyGet, PropertyPut };

// What one call gave back; `ok` false stands for the exception the server raised.
struct InvokeResult {
    bool ok = false;
    Variant value;
    std::unique_ptr<AutomationObject> object; // a dispatch interface the call returned
};

// One object of an automation server. Destroying it releases the object.
class AutomationObject {
public:
    virtual ~AutomationObject() = default;
    virtual InvokeResult Invoke(int dispatchId, InvokeKind kind,
                                const std::vector<Variant>& args) = 0;
};

// The automation server side of the platform.
class Automation {
public:
    virtual ~Automation() = default;
    // A new instance of the program id's server; null when it cannot be created.
    virtual std::unique_ptr<AutomationObject> CreateObject(const std::string& programId) = 0;
    // Shows a window of another program maximised, by the handle the server gave.
    virtual void ShowWindowMaximized(long windowHandle) = 0;
};

// The machine's automation; on Linux no server is registered, so every
// creation fails.
Automation& AutomationServer();

// Logs every call as a line of text and fails where it is told to.
class RecordingAutomation : public Automation {
public:
    std::unique_ptr<AutomationObject> CreateObject(const std::string& programId) override;
    void ShowWindowMaximized(long windowHandle) override;

    std::vector<std::string> log;
    bool failCreate = false;
    std::set<int> failingDispatchIds;
    // What a call of a dispatch id returns; a property get without an entry
    // returns a new object.
    std::map<int, Variant> results;
    int liveObjects = 0; // created and not yet released
};

// Puts a recording automation in place for one test.
class TestAutomation : public RecordingAutomation {
public:
    TestAutomation();
    ~TestAutomation();
    TestAutomation(const TestAutomation&) = delete;
    TestAutomation& operator=(const TestAutomation&) = delete;

private:
    Automation* saved_;
};

} // namespace platform
