// A STATUS datagram from any sender on the network.
#include "link/StatusReport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size)
{
    const QByteArrayView datagram(reinterpret_cast<const char*>(input), qsizetype(size));
    StatusReport::decode(datagram);
    StatusReport::parse(datagram);
    return 0;
}
