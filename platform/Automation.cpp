/*
 * Gives callers one current automation server, reached through a single replaceable pointer. By
 * default it points to a server that creates nothing; constructing a TestAutomation redirects it
 * to a recorder, and destroying that puts the earlier one back. The recorder and the objects it
 * creates write to one shared log, so creations, calls and releases appear there in the order they
 * happened.
 */
#include "platform/Automation.h"

#include "platform/Format.h"

namespace platform {
namespace {

class NoAutomation : public Automation {
public:
    std::unique_ptr<AutomationObject> CreateObject(const std::string&) override { return nullptr; }
    void ShowWindowMaximized(long) override {}
};

// Returns the pointer itself by reference, so TestAutomation can replace it. Being local statics,
// both objects are ready at the first call, even one made during static initialisation.
Automation*& CurrentAutomation() {
    static NoAutomation none;
    static Automation* current = &none;
    return current;
}

const char* KindName(InvokeKind kind) {
    switch (kind) {
    case InvokeKind::PropertyGet:
        return "get";
    case InvokeKind::PropertyPut:
        return "put";
    default:
        return "method";
    }
}

class RecordingObject : public AutomationObject {
public:
    // Keeps a reference to the recorder, which must outlive the object because the destructor
    // still counts down and logs there.
    RecordingObject(RecordingAutomation& owner, std::string name)
        : owner_(owner), name_(std::move(name)) {
        ++owner_.liveObjects;
    }
    ~RecordingObject() override {
        --owner_.liveObjects;
        owner_.log.push_back("release " + name_);
    }

    // The call is logged before its outcome is chosen, so failed calls show up too. Setting
    // property 12 of "App" to true logs "App 12 put bool:true".
    InvokeResult Invoke(int dispatchId, InvokeKind kind,
                        const std::vector<Variant>& args) override {
        std::string line = Format("%s %d %s", name_.c_str(), dispatchId, KindName(kind));
        for (const Variant& arg : args)
            line += " " + DescribeVariant(arg);
        owner_.log.push_back(line);
        InvokeResult result;
        // A listed failure wins over a prepared result, and the result returned here still has ok
        // false.
        if (owner_.failingDispatchIds.count(dispatchId) != 0)
            return result;
        result.ok = true;
        // A prepared value is returned for whichever kind of call uses this id. Without one, a
        // property get yields a child named after its path, such as "App/12", while a method or
        // put succeeds with an empty value.
        const auto found = owner_.results.find(dispatchId);
        if (found != owner_.results.end())
            result.value = found->second;
        else if (kind == InvokeKind::PropertyGet)
            result.object = std::make_unique<RecordingObject>(
                owner_, Format("%s/%d", name_.c_str(), dispatchId));
        return result;
    }

private:
    RecordingAutomation& owner_;
    std::string name_;
};

} // namespace

std::string DescribeVariant(const Variant& value) {
    switch (value.type) {
    case Variant::Type::Bool:
        return value.boolean ? "bool:true" : "bool:false";
    case Variant::Type::Long:
        return Format("long:%ld", value.number);
    case Variant::Type::Text:
        return "text:\"" + value.text + "\"";
    default:
        return "empty";
    }
}

Automation& AutomationServer() {
    return *CurrentAutomation();
}

std::unique_ptr<AutomationObject> RecordingAutomation::CreateObject(const std::string& programId) {
    log.push_back("create " + programId);
    if (failCreate)
        return nullptr;
    return std::make_unique<RecordingObject>(*this, programId);
}

void RecordingAutomation::ShowWindowMaximized(long windowHandle) {
    log.push_back(Format("show maximized %ld", windowHandle));
}

// The previous server is saved before the pointer changes, so nested instances must end in reverse
// order of creation.
TestAutomation::TestAutomation() : saved_(CurrentAutomation()) {
    CurrentAutomation() = this;
}

TestAutomation::~TestAutomation() {
    CurrentAutomation() = saved_;
}

} // namespace platform
