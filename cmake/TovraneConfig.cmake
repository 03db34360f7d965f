# The package "Tovrane": link against the target Tovrane::Core, and call
# tovrane_generate_meta_tables() for a target that declares signals, slots or properties.
include(${CMAKE_CURRENT_LIST_DIR}/TovraneTargets.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TovraneMetaTables.cmake)
