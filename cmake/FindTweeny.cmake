# Finds tweeny, a header-only tweening library (Debian: libtweeny-dev, which ships neither a CMake
# package nor a pkg-config file). Defines the imported target tweeny::tweeny.
find_path(Tweeny_INCLUDE_DIR NAMES tweeny/tween.h tweeny/easing.h)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Tweeny REQUIRED_VARS Tweeny_INCLUDE_DIR)

if(Tweeny_FOUND AND NOT TARGET tweeny::tweeny)
    add_library(tweeny::tweeny INTERFACE IMPORTED)
    set_target_properties(tweeny::tweeny PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${Tweeny_INCLUDE_DIR}")
endif()
mark_as_advanced(Tweeny_INCLUDE_DIR)
