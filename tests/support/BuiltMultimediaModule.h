#pragma once
// The test programs do not lie beside the multimedia module as the programs do: a test that plays
// for real points the module's loader at the built module for its scope. Test programs that may do
// so are given the module's path as PELLDRIN_MULTIMEDIA_MODULE when the build has the module.
#include "platform/MultimediaModule.h"

#ifdef PELLDRIN_MULTIMEDIA_MODULE
class ScopedBuiltMultimediaModule {
public:
    ScopedBuiltMultimediaModule() { platform::SetMultimediaModulePath(PELLDRIN_MULTIMEDIA_MODULE); }
    ~ScopedBuiltMultimediaModule() { platform::SetMultimediaModulePath({}); }
    ScopedBuiltMultimediaModule(const ScopedBuiltMultimediaModule&) = delete;
    ScopedBuiltMultimediaModule& operator=(const ScopedBuiltMultimediaModule&) = delete;
};
#endif
