# The package "Tovrane": link against the target Tovrane::Core.
include(${CMAKE_CURRENT_LIST_DIR}/TovraneTargets.cmake)
