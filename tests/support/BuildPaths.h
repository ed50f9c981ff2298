// Where tests find the source tree and the programs and libraries of this build. The answers come
// from one small generated source file, so that a clone in another folder differs from this one
// in that file alone and everything else shares the compiler cache.
#pragma once

namespace arvo::test {

const char* SourceDir();        // the source tree this build was configured from
const char* SimProgramPath();   // the arvo-sim program
const char* DictProgramPath();  // the arvo-dict developer program
const char* UiLibraryPath();    // the GTK view library
const char* FakeDriverDir();    // the stand-in vendor driver libraries (given as ARVO_DRIVER_PATH)

}  // namespace arvo::test
