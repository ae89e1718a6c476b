# The web build (preset "web", run by scripts/web-build.sh): Debian's emscripten, the libraries
# from scripts/web-deps.sh, and the assets of a native build (the asset tools cannot run in a
# cross build), staged by the script into MURKHOLD_WEB_ASSETS with the fonts and the Ogg music.
set(MURKHOLD_WEB_ASSETS "" CACHE PATH "The staged asset folder the web page downloads")
if(NOT IS_DIRECTORY "${MURKHOLD_WEB_ASSETS}")
  message(FATAL_ERROR "MURKHOLD_WEB_ASSETS must name the staged asset folder; scripts/web-build.sh makes it")
endif()

# The libraries are static; their packages name the targets with -static.
foreach(pair "SDL2::SDL2;SDL2::SDL2-static" "SDL2_image::SDL2_image;SDL2_image::SDL2_image-static"
             "SDL2_mixer::SDL2_mixer;SDL2_mixer::SDL2_mixer-static" "SDL2_ttf::SDL2_ttf;SDL2_ttf::SDL2_ttf-static")
  list(GET pair 0 wanted)
  list(GET pair 1 present)
  if(NOT TARGET ${wanted})
    add_library(${wanted} ALIAS ${present})
  endif()
endforeach()

# try/catch guards every hook of the game; LLVM 14 gives JavaScript-based exceptions. The compat
# header fills the gaps of that libc++.
add_compile_options(-fexceptions "SHELL:-include ${PROJECT_SOURCE_DIR}/web/compat.h")
add_link_options(-fexceptions)

# The asset folder stands in for the asset tools: the game depends on this target as on theirs.
add_custom_target(murkhold_assets)

# Link flags in a response file: CMake would escape the $ of the JavaScript library names.
set(MURKHOLD_WEB_LINK_FLAGS
  "-sALLOW_MEMORY_GROWTH=1"
  "-sINITIAL_MEMORY=67108864"
  "-sENVIRONMENT=web"
  "-sFORCE_FILESYSTEM=1"
  "-sEXPORTED_FUNCTIONS=['_main','_malloc','_free']"
  "-sEXPORTED_RUNTIME_METHODS=['FS']"
  "-sMINIFY_HTML=0"
  # SDL's renderer uses no WebGL extension; turning them all on costs a wait on the GPU for each.
  "-sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0"
  "-sGL_SUPPORT_SIMPLE_ENABLE_EXTENSIONS=0"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=['$autoResumeAudioContext','$dynCall']"
  "-lidbfs.js"
  "--js-library ${PROJECT_SOURCE_DIR}/web/library.js"
  "--shell-file ${PROJECT_SOURCE_DIR}/web/shell.html"
  "--pre-js ${PROJECT_SOURCE_DIR}/web/pre.js"
  "--preload-file ${MURKHOLD_WEB_ASSETS}@/assets")
list(JOIN MURKHOLD_WEB_LINK_FLAGS "\n" MURKHOLD_WEB_LINK_TEXT)
file(WRITE ${CMAKE_BINARY_DIR}/web-link.rsp "${MURKHOLD_WEB_LINK_TEXT}\n")

function(murkhold_web_page target)
  set_target_properties(${target} PROPERTIES SUFFIX ".html" OUTPUT_NAME "index")
  target_link_options(${target} PRIVATE "@${CMAKE_BINARY_DIR}/web-link.rsp")
  # Relink when the page, its script or the staged assets change.
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/shell.html ${PROJECT_SOURCE_DIR}/web/pre.js ${PROJECT_SOURCE_DIR}/web/library.js
    ${MURKHOLD_WEB_ASSETS}.stamp)
endfunction()
