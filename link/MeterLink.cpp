#include "link/MeterLink.h"

// Placeholder until the communication library binding lands.
struct MeterLink::Impl {
    explicit Impl(LinkFrame& f) : frame(f) {}
    LinkFrame& frame;
};

MeterLink::MeterLink(LinkFrame& frame) : impl_(std::make_unique<Impl>(frame)) {}
MeterLink::~MeterLink() = default;
void MeterLink::OpenLink() {}
void MeterLink::HangupLink() {}
int MeterLink::ReadDeviceUnits() { return 2; }
int MeterLink::ReadFullArchive() { return 2; }
bool MeterLink::IsLibraryLoaded() const { return false; }
bool MeterLink::HandleLinkMessage(unsigned, long) { return false; }
