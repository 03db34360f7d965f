set(CMAKE_SYSTEM_PROCESSOR i686)
# SSE2 gives IEEE results without excess precision; Windows aligns the stack to 4 bytes only.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -mstackrealign")
include(${CMAKE_CURRENT_LIST_DIR}/mingw.cmake)
