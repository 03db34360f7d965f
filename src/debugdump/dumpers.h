#pragma once

#include "debugdump/record_writer.h"

#include <array>

namespace Tovrane::debugdump {

/// One question of the debugger, and the writer of its answer.
struct DumpRequest : RecordWriter {
    static constexpr int MaxInnerTypes = 11;

    using RecordWriter::RecordWriter;

    /// Writes the attributes with which most records begin.
    void nameAndAddress()
    {
        attribute("iname", iname);
        attribute("addr", address);
    }

    /// Writes the list of children, which `write` gives, if it was asked for.
    template <typename Write>
    void children(Write write)
    {
        if (!dumpChildren)
            return;
        put(",children=[");
        write();
        put("]");
    }

    const char *iname;
    const char *exp;
    /// Those that were not given are empty.
    std::array<const char *, MaxInnerTypes> innerTypes;
    const void *address;
    bool dumpChildren;
};

/// Writes the record of one type. Returns false, with nothing written, when the address does not
/// hold a value of that type.
using Dumper = bool(DumpRequest &request);

Dumper dumpStringList, dumpList, dumpVector, dumpSet, dumpHash, dumpHashNode, dumpMap, dumpMapNode;
Dumper dumpString, dumpObject, dumpPropertyList, dumpDir, dumpFileInfo, dumpDateTime, dumpVariant;

} // namespace Tovrane::debugdump
