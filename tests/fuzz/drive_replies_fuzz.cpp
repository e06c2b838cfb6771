// Every reply a drive sends comes from the input: mode pages, configuration, disc and track
// information, ATIP, sense data and the sectors the session probe reads. The device component
// reads them through its real commands and must neither crash nor read past what it asked for.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "burner/AspiLoader.h"
#include "burner/MmcReplies.h"
#include "burner/MyCDB.h"

namespace {

const uint8_t* input = nullptr;
size_t inputSize = 0, inputAt = 0;

uint8_t Next() { return inputAt < inputSize ? input[inputAt++] : 0; }

uint32_t Info() { return uint32_t(SS_COMP) << 8 | 1; }

uint32_t Send(void* request)
{
    auto* header = static_cast<SRB_Header*>(request);
    if (header->SRB_Cmd == SC_HA_INQUIRY) {
        static_cast<SRB_HAInquiry*>(request)->HA_Count = 1;
        return header->SRB_Status = SS_COMP;
    }
    if (header->SRB_Cmd != SC_EXEC_SCSI_CMD)
        return header->SRB_Status = SS_ERR;
    auto& srb = *static_cast<SRB_ExecSCSICmd*>(request);
    if (srb.SRB_Target != 0 || srb.SRB_Lun != 0)
        return srb.SRB_Status = SS_NO_DEVICE;
    if (srb.CDBByte[0] == 0x12) {
        std::memset(srb.SRB_BufPointer, ' ', std::min<uint32_t>(srb.SRB_BufLen, 36));
        srb.SRB_BufPointer[0] = 5;
        return srb.SRB_Status = SS_COMP;
    }
    const uint8_t verdict = Next();
    if (verdict & 1) {
        srb.SRB_TargStat = Next();
        srb.SRB_HaStat = verdict & 2 ? Next() : 0;
        for (int i = 0; i < 18; ++i)
            srb.SenseArea[i] = Next();
        return srb.SRB_Status = SS_ERR;
    }
    if ((srb.SRB_Flags & SRB_DIR_IN) && srb.SRB_BufPointer)
        for (uint32_t i = 0; i < srb.SRB_BufLen; ++i)
            srb.SRB_BufPointer[i] = Next();
    return srb.SRB_Status = SS_COMP;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    input = data;
    inputSize = size;
    inputAt = 0;
    ScopedAspiLayer layer(&Info, &Send);
    TMyCDB cdb;
    cdb.HostAdapterInquiry(0);
    cdb.SelectDevice("0:0:0,E: FUZZ");
    cdb.MediaCodeValue = cdb.MediaCode();
    cdb.IsErasable();
    cdb.RecordedSessionCount();
    cdb.ReadBufferCapacity();
    cdb.SetWriteParameters(Next() & 1, Next() & 1, Next() & 1, Next() % 16);
    cdb.WaitUntilReady(0, 0);
    cdb.GetSessionStart();
    cdb.MaxWriteSpeedNow();
    cdb.ImportSession(Next(), nullptr);
    uint8_t sector[2048] = {};
    std::memcpy(sector, data, std::min<size_t>(size, sizeof sector));
    DescriptorVolumeSize(sector);
    CapabilityFlags(sector + DefaultCapabilitiesOffset(sector));
    return 0;
}
