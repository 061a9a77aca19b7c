# `cmake --install` puts the module into a prefix as a CMake package:
#
#   find_package(NuvraModule 0.1 REQUIRED)
#   target_link_libraries(host PRIVATE Nuvra::Module)
#
# The package holds the public headers (the module, its ports and the channel types), the
# static libraries with the objects of their compiled QML and resources, the QML modules' type
# information for tools, and the module's assets with their licences.
include(CMakePackageConfigHelpers)

set(NUVRA_PACKAGE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/NuvraModule)

# What a host includes, and the module's headers those include in turn.
set(nuvra_public_headers
  app/module.h
  bridge/playback_ports.h
  core/async_value.h core/clock.h core/json_read.h core/provider.h core/provider_impl.h
  platform/app_lifecycle.h platform/audio_playlist_player.h platform/audio_session.h
  platform/disk_file_cache.h platform/file_cache.h platform/in_process_channel.h
  platform/json_lines_channel.h platform/keep_awake.h platform/method_call.h
  platform/method_channel.h platform/system_chrome.h platform/video_player.h
  platform/view_closer.h
)
foreach(header IN LISTS nuvra_public_headers)
  get_filename_component(folder ${header} DIRECTORY)
  install(FILES ${PROJECT_SOURCE_DIR}/${header}
          DESTINATION ${NUVRA_INSTALL_INCLUDEDIR}/${folder} COMPONENT NuvraModule)
endforeach()

# The one target a host links: the module with every layer below it.
add_library(nuvra_module INTERFACE)
target_link_libraries(nuvra_module INTERFACE nuvra_app)
set_target_properties(nuvra_module PROPERTIES EXPORT_NAME Module)
add_library(Nuvra::Module ALIAS nuvra_module)

# Every library of the module's layers, with the object libraries Qt made for their QML
# modules (compiled QML, resources, plugin initialisers).
set(nuvra_installed_targets nuvra_module)
foreach(folder IN ITEMS assets core platform api bridge theme media data ui
                        features app)
  get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${folder} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(target MATCHES "^nuvra_" AND NOT target MATCHES "_fakes$|_qmllint|_qmltyperegistration"
       AND type MATCHES "STATIC_LIBRARY|OBJECT_LIBRARY|INTERFACE_LIBRARY")
      list(APPEND nuvra_installed_targets ${target})
    endif()
  endforeach()
endforeach()

install(TARGETS ${nuvra_installed_targets} EXPORT NuvraModuleTargets
        ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT NuvraModule
        OBJECTS DESTINATION ${CMAKE_INSTALL_LIBDIR}/nuvra-objects COMPONENT NuvraModule
        INCLUDES DESTINATION ${NUVRA_INSTALL_INCLUDEDIR})
install(EXPORT NuvraModuleTargets NAMESPACE Nuvra:: DESTINATION ${NUVRA_PACKAGE_DIR}
        COMPONENT NuvraModule)

# The QML modules' qmldir and type information, for qmllint and editors; the QML itself is
# compiled into the libraries.
install(DIRECTORY ${CMAKE_BINARY_DIR}/qml/Nuvra DESTINATION ${CMAKE_INSTALL_LIBDIR}/qml
        COMPONENT NuvraModule FILES_MATCHING PATTERN "qmldir" PATTERN "*.qmltypes")
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nuvra/assets
        COMPONENT NuvraModule PATTERN "CMakeLists.txt" EXCLUDE PATTERN "*.cpp" EXCLUDE
        PATTERN "*.h" EXCLUDE)

configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/NuvraModuleConfig.cmake.in
  ${CMAKE_BINARY_DIR}/NuvraModuleConfig.cmake INSTALL_DESTINATION ${NUVRA_PACKAGE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/NuvraModuleConfigVersion.cmake
  VERSION ${PROJECT_VERSION} COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_BINARY_DIR}/NuvraModuleConfig.cmake
              ${CMAKE_BINARY_DIR}/NuvraModuleConfigVersion.cmake
        DESTINATION ${NUVRA_PACKAGE_DIR} COMPONENT NuvraModule)
