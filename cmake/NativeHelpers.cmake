# newton_native_helpers(<target>...): the given targets of this project built for the build
# machine, as a project of its own inside a WebAssembly build (native/ in its build folder),
# for the tests that hold the module against them: the differential run's reference
# (exercise_differential) and the drawing the browser tests compare the canvas with
# (view_pixels). NEWTON_NATIVE_DIR names that build folder.
include(ExternalProject)
function(newton_native_helpers)
    set(build_targets)
    foreach(target ${ARGN})
        list(APPEND build_targets --target ${target})
    endforeach()
    set(NEWTON_NATIVE_DIR ${CMAKE_BINARY_DIR}/native PARENT_SCOPE)
    ExternalProject_Add(native_helpers
        SOURCE_DIR ${PROJECT_SOURCE_DIR}
        BINARY_DIR ${CMAKE_BINARY_DIR}/native
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNEWTON_WERROR=${NEWTON_WERROR}
            -DNEWTON_UI=OFF -DNEWTON_BENCH=OFF -DNEWTON_HOST_TESTS=OFF -DNEWTON_WEB=OFF
        BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> ${build_targets}
        INSTALL_COMMAND ""
        BUILD_ALWAYS ON
        USES_TERMINAL_CONFIGURE ON
        USES_TERMINAL_BUILD ON)
endfunction()
