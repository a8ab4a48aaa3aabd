// The version inside a meter's identification text: the model that the link
// finds when it reads the meter is the one the report file gives when the
// saved report is loaded again.
#include "fuzz/FuzzSupport.h"
#include "link/MeterVersion.h"
#include "platform/TextCodec.h"
#include "report/Models.h"
#include "state/ReportState.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // What the library hands over, in 1251; a line file cannot carry line ends.
    const std::string_view ident = fuzz::Text(data, size);
    if (ident.find_first_of("\r\n") != std::string_view::npos)
        return 0;
    // As the identification does: the probe of the first answer, then the mapping.
    const FirmwareVersion probed = ExtractVersion(ident, false);
    int linkModel = MODEL_60;
    int archiveKind = 0;
    ProbeModel(probed, linkModel);
    MapVersion(ExtractVersion(ident, true), linkModel, archiveKind);
    const int fileModel = ModelCodeOfIdent(platform::Utf8FromCp1251(ident));
    const bool same = linkModel == fileModel;
    fuzz::Expect(same, "link and report file give the same model");
    return 0;
}
