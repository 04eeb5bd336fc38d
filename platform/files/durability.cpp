// The file service asks the host; a host whose files last once flushed does nothing.
#include "platform/files/durability.h"
#include "platform/host.h"

namespace files {

void makeDurable() {
    host::makeTitleFilesDurable();
}

} // namespace files
