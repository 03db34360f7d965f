#pragma once

#include <tovrane/plugins/factory_interface.h>

namespace Tovrane {

class YTextCodec;

/// What the codec registry asks of the plug-ins in the "codecs" directory of the library paths.
/// Its keys are names, and MIB numbers in the form "MIB: 2025".
class YTextCodecFactoryInterface : public YFactoryInterface {
public:
    Y_INTERFACE_ID("com.brenholt.Yx.YTextCodecFactoryInterface");

    /// Returns a new codec, which like every codec belongs to the registry, or null.
    virtual YTextCodec *create(const YString &key) = 0;
};

/// The base for the root object of a codec plug-in. Any thread may call its members.
class Y_CORE_EXPORT YTextCodecPlugin : public YObject, public YTextCodecFactoryInterface {
    Y_META_OBJECT
    Y_META_INTERFACE(YTextCodecFactoryInterface, YFactoryInterface)

public:
    explicit YTextCodecPlugin(YObject *parent = nullptr);
    ~YTextCodecPlugin() override;

    /// The canonical names of the codecs on offer, and their other names.
    virtual YList<YByteArray> codecNames() const = 0;
    virtual YList<YByteArray> codecAliases() const = 0;
    /// Returns a new codec for one of those names, or null.
    virtual YTextCodec *createCodec(const YByteArray &name) = 0;

    /// The MIB numbers of the codecs on offer.
    virtual YList<int> codecMibs() const = 0;
    /// Returns a new codec for one of those numbers, or null.
    virtual YTextCodec *createCodec(int mib) = 0;

    /// The names, the aliases and the numbers, in this order.
    YStringList keys() const override;
    /// Calls the createCodec() that fits the form of `key`.
    YTextCodec *create(const YString &key) override;
};

} // namespace Tovrane
