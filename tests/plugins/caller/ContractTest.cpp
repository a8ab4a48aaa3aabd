// What every plug-in library must do, whatever its meter.
#include "tests/plugins/caller/PluginCaller.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

extern "C" {
// These are defined in a C source, so they need C linkage to be found from here.
size_t RequestDescriptorSizeInC(void);
size_t UnitSelectionSizeInC(void);
int AllocationPairWorksInC(void);
}

namespace {

using caller::ByteVector;

// Caller and plug-in exchange these records by address, so C and C++ must agree on their size. The
// fixed numbers catch a change of layout that both languages would follow alike.
TEST(Abi, HeaderServesACaller) {
    EXPECT_EQ(RequestDescriptorSizeInC(), sizeof(RequestDescriptor));
    EXPECT_EQ(RequestDescriptorSizeInC(), 0x98U);
    EXPECT_EQ(UnitSelectionSizeInC(), 36U);
    EXPECT_TRUE(AllocationPairWorksInC());
}

// The parameter is a plug-in's name, and a new Plugin is made from it for each test. The tests
// assert Loaded() first, because the entry points can't be called without a library.
class Contract : public ::testing::TestWithParam<const char*> {
protected:
    caller::Plugin plugin_{GetParam()};
};

std::set<std::string> DefinedDynamicSymbols(const std::string& path) {
    const std::string command = std::string(SVOD_NM) + " -D --defined-only --format=posix " + path;
    // The pipe is closed by pclose on every way out, and a null pipe is never passed to it.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    if (!pipe)
        return names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get()) != nullptr) {
        std::string text(line);
        // The posix format puts the symbol's name first, so everything up to the first space is
        // the name.
        names.insert(text.substr(0, text.find(' ')));
    }
    return names;
}

// The sets must be equal, so an extra exported symbol fails the test just as a missing one does.
TEST_P(Contract, ExportsExactlyTheThreeEntryPoints) {
    ASSERT_TRUE(plugin_.Loaded()) << plugin_.Path() << ": " << dlerror();
    const std::set<std::string> expected{"FillRequestRead", "FillRequestWrite", "UnpackAnswer"};
    EXPECT_EQ(DefinedDynamicSymbols(plugin_.Path()), expected);
}

TEST_P(Contract, EmptyAnswerIsShortForEveryCheckedKind) {
    ASSERT_TRUE(plugin_.Loaded());
    // The list includes 99 and -1, which are no known kinds: the length is checked before the
    // kind. A short answer must also leave the earlier output untouched.
    for (std::int32_t kind : {1, 2, 5, 13, 24, 27, 99, -1}) {
        caller::Request request;
        request->RequestKind = kind;
        request.SetOutput("\tbefore\f");
        EXPECT_EQ(caller::Unpack(plugin_, request, {}), PLUGIN_ERR_SHORT) << kind;
        EXPECT_EQ(request.Output(), "\tbefore\f") << kind;
    }
}

// 0x83 and 0x90 are functions 0x03 and 0x10 with the high bit set, which marks an exception. The
// same exception code 0x01 reads as "not supported" for a read and as "rejected" for a write.
TEST_P(Contract, ExceptionAnswerIsARefusal) {
    ASSERT_TRUE(plugin_.Loaded());
    caller::Request read;
    read->RequestKind = 1;
    // Set beforehand to show that a refusal clears it, so the caller doesn't go on asking for
    // further parts.
    read->MorePartsFlag = 1;
    EXPECT_EQ(caller::Unpack(plugin_, read, {0x83, 0x01}), PLUGIN_NOT_SUPPORTED);
    EXPECT_EQ(read.Output(), "\tФункция не поддерживается\f");
    EXPECT_EQ(read->MorePartsFlag, 0);

    caller::Request write;
    write->RequestKind = 1;
    EXPECT_EQ(caller::Unpack(plugin_, write, {0x90, 0x01}, true), PLUGIN_REJECTED);
    EXPECT_EQ(write.Output(), "\tДанные отвергнуты\f");
}

TEST_P(Contract, WrongFunctionCodeAndUnknownKind) {
    ASSERT_TRUE(plugin_.Loaded());
    caller::Request request;
    request->RequestKind = 1;
    // Kind 1 is known, but 0x04 is not the function its answer must carry. With kind 99 below, the
    // code 0x03 can't help, as the kind itself is refused.
    EXPECT_EQ(caller::Unpack(plugin_, request, {0x04, 0x04, 0, 0, 0, 1}), PLUGIN_ERR_FUNCTION);
    request->RequestKind = 99;
    EXPECT_EQ(caller::Unpack(plugin_, request, {0x03, 0x02, 0, 1}), PLUGIN_ERR_UNSUPPORTED);
    EXPECT_EQ(caller::FillRead(plugin_, request).Code, PLUGIN_ERR_UNSUPPORTED);
    std::string text = "1";
    EXPECT_EQ(caller::FillWrite(plugin_, request, text).Code, PLUGIN_ERR_WRITE_KIND);
}

TEST_P(Contract, NullArgumentsAreRefusedNotFollowed) {
    ASSERT_TRUE(plugin_.Loaded());
    caller::Request request;
    PluginByteArray frame{};
    // The entry points are called directly here so that the null pointers reach the library as
    // they are.
    EXPECT_EQ(plugin_.Read()(nullptr, nullptr, &frame, nullptr), PLUGIN_ERR_ARGUMENT);
    EXPECT_EQ(plugin_.Read()(&request.Get(), nullptr, nullptr, nullptr), PLUGIN_ERR_ARGUMENT);
    EXPECT_EQ(plugin_.Write()(&request.Get(), nullptr, &frame, nullptr, nullptr),
              PLUGIN_ERR_ARGUMENT);
    EXPECT_EQ(plugin_.Unpack()(&request.Get(), nullptr, nullptr, nullptr, 0, nullptr),
              PLUGIN_ERR_ARGUMENT);
}

TEST_P(Contract, FrameKeepsWhatTheCallerPutFirst) {
    ASSERT_TRUE(plugin_.Loaded());
    caller::Request request;
    request->RequestKind = 13;
    // Kind 13 makes a request of the single byte 0x11, which must go after the two bytes already
    // in the frame.
    EXPECT_EQ(caller::FillRead(plugin_, request, {0xAA, 0xBB}).Frame,
              (ByteVector{0xAA, 0xBB, 0x11}));
}

const char* const kPlugins[] = {"ENRI62", "ENRI61M", "ENRI61", "ENRI61M_plus", "ENRI63M", "ENRI63"};

INSTANTIATE_TEST_SUITE_P(Plugins, Contract, ::testing::ValuesIn(kPlugins));

// The header line of the first archive kind: a text each model writes its own way.
std::string ArchiveHeader(const caller::Plugin& plugin) {
    caller::Request request;
    request->RequestKind = 15;
    caller::Unpack(plugin, request, {0x11, 0x02, 0x00, 0x00});
    return request.Output();
}

// Every plug-in in one process answers as it does alone: each call reaches
// its own library, and no library's internals reach into another's.
TEST(Contract, AllPluginsLoadSideBySide) {
    std::vector<std::string> alone;
    for (const char* name : kPlugins) {
        // The plug-in lives for one turn of the loop, so its answer is recorded before the next
        // one is loaded.
        const caller::Plugin plugin(name);
        ASSERT_TRUE(plugin.Loaded()) << name;
        alone.push_back(ArchiveHeader(plugin));
    }
    // Holding all of them keeps every library loaded while the answers are compared.
    std::vector<std::unique_ptr<caller::Plugin>> together;
    std::set<void*> entryPoints;
    for (const char* name : kPlugins) {
        together.push_back(std::make_unique<caller::Plugin>(name));
        ASSERT_TRUE(together.back()->Loaded()) << name;
        entryPoints.insert(reinterpret_cast<void*>(together.back()->Unpack()));
    }
    // If two names led to the same function, the set would hold fewer addresses than there are
    // plug-ins.
    EXPECT_EQ(entryPoints.size(), together.size());
    for (std::size_t k = 0; k < together.size(); ++k) {
        // Without this check, two empty outputs would count as equal.
        EXPECT_FALSE(alone[k].empty()) << kPlugins[k];
        EXPECT_EQ(ArchiveHeader(*together[k]), alone[k]) << kPlugins[k];
    }
}

// Two libraries with the same three names load side by side: each call
// reaches its own library.
TEST(Contract, TwoLibrariesLoadSideBySide) {
    caller::Plugin first("ENRI62");
    ASSERT_TRUE(first.Loaded());
    // A copy under another name is needed because loading the same file twice gives the library
    // that is already loaded.
    const std::filesystem::path copy =
        std::filesystem::path(SVOD_PLUGIN_DIR) / "libENRI62_side_by_side.so";
    std::filesystem::copy_file(first.Path(), copy,
                               std::filesystem::copy_options::overwrite_existing);
    {
        // The inner block ends the life of this plug-in before its file is removed.
        caller::Plugin second("ENRI62_side_by_side");
        ASSERT_TRUE(second.Loaded());
        EXPECT_NE(reinterpret_cast<void*>(first.Read()), reinterpret_cast<void*>(second.Read()));
        caller::Request request;
        request->RequestKind = 13;
        EXPECT_EQ(caller::FillRead(first, request).Frame, ByteVector{0x11});
        EXPECT_EQ(caller::FillRead(second, request).Frame, ByteVector{0x11});
    }
    std::filesystem::remove(copy);
}

} // namespace
