# The web build (configured with `emcmake cmake`): the same engine, game, tools and app compiled to
# WebAssembly. Two kinds of program come out of one tree:
#   - node programs (the game binary, the linter, the engine and game test suites) that read and write
#     the real file system, so they take the same options and files as the desktop ones;
#   - the page: the game in a browser canvas (WebGL2, touch, Web Audio, progress in IndexedDB).
# Included by CMakeLists.txt before any target; spellrace_web_targets() runs after them.

set(SPELLRACE_WINDOW OFF CACHE BOOL "" FORCE)  # the browser has its own window code below
set(SPELLRACE_BENCH OFF CACHE BOOL "" FORCE)
set(SPELLRACE_TEST_SUITES engine game)         # the suites that need no child processes or SDL
set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)

# Headers the older standard library lacks (<coroutine>, std::bit_cast) and the GL header name.
include_directories(BEFORE SYSTEM ${WEB_DIR}/compat)
# The compiler finds the coroutine machinery under std::experimental and says so; that is expected here.
# The page is downloaded, so the code is made small: optimized for size across the whole program
# (link-time), with WebAssembly's own exceptions (no JavaScript stand-ins around every call that may
# throw; every engine phones run has them).
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")
add_compile_options(-fwasm-exceptions -flto -Wno-deprecated-experimental-coroutine)
# Two header-only libraries in their smaller forms: std::function as the library's compact layout
# (a table of plain functions per target instead of a class with a virtual table of eight; nothing
# compiled outside this tree passes a std::function across, so the layout is the program's own),
# and the JSON reader without exceptions of its own. Nothing catches the reader's exceptions (it is
# always asked to report a bad text as a discarded value): where the desktop program would end on
# an uncaught one, the page ends at once.
add_compile_definitions(_LIBCPP_ABI_OPTIMIZED_FUNCTION JSON_NOEXCEPTION)
# No code to destroy objects of static lifetime: the page never ends its program, and what the
# node programs keep in them is memory alone, which their process gives back as it exits.
add_compile_options(-fno-c++-static-destructors)
add_link_options(-fwasm-exceptions -flto -sALLOW_MEMORY_GROWTH=1)
# The linker's JavaScript passes need node modules that Debian keeps outside node's default path.
find_path(NODE_MODULES_DIR acorn/package.json PATHS /usr/share/nodejs /usr/lib/nodejs NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${NODE_MODULES_DIR})
# Tests and test discovery run the programs under node (plain node: they use no threads).
find_program(NODE_JS node NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${NODE_JS})

# Header-only libraries of the desktop system, seen through a folder of their own: adding the whole
# system include folder would bring the desktop C library's headers into the WebAssembly build.
find_path(NLOHMANN_JSON_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(STB_DIR stb/stb_truetype.h PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(WEB_HEADERS ${CMAKE_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WEB_HEADERS})
file(CREATE_LINK ${NLOHMANN_JSON_DIR}/nlohmann ${WEB_HEADERS}/nlohmann SYMBOLIC)
file(CREATE_LINK ${STB_DIR}/stb ${WEB_HEADERS}/stb SYMBOLIC)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WEB_HEADERS})

# GoogleTest from the sources Debian ships, compiled for WebAssembly.
if(BUILD_TESTING OR NOT DEFINED BUILD_TESTING)
  find_path(GTEST_SOURCE_DIR googletest/CMakeLists.txt PATHS /usr/src/googletest NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Node programs: the real file system, a real exit status.
set(WEB_NODE_LINK -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0 -sTOTAL_STACK=4MB)

function(spellrace_web_targets)
  foreach(target spellrace spellrace-lint spellrace-levelgen engine_tests game_tests)
    if(TARGET ${target})
      target_link_options(${target} PRIVATE ${WEB_NODE_LINK})
    endif()
  endforeach()

  # The page's program: the frontend with the browser platform (frontend-web, see frontend/), the
  # browser entry point.
  add_executable(spellrace-web ${CMAKE_SOURCE_DIR}/app/web/main.cpp)
  target_link_libraries(spellrace-web PRIVATE app frontend-web)
  spellrace_warnings(spellrace-web)
  set_target_properties(spellrace-web PROPERTIES OUTPUT_NAME spellrace SUFFIX .js
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/site)

  # What the page preloads: the level files and the font cut down to the characters the game draws,
  # with only the tables the game's font reader takes (the outlines, metrics, character map and
  # kerning; not the names, the substitutions or the glyph classes).
  find_program(PYFTSUBSET pyftsubset REQUIRED)
  find_file(WEB_FONT DejaVuSans-Bold.ttf PATHS /usr/share/fonts/truetype/dejavu NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(WEB_DATA ${CMAKE_BINARY_DIR}/web-data)
  add_custom_command(OUTPUT ${WEB_DATA}/font.ttf
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WEB_DATA}
    COMMAND ${PYFTSUBSET} ${WEB_FONT} --unicodes-file=${WEB_DIR}/glyphs.txt --layout-features=kern
            --no-hinting --desubroutinize --drop-tables+=GSUB,GDEF,gasp,name,post --name-IDs=
            --output-file=${WEB_DATA}/font.ttf
    DEPENDS ${WEB_DIR}/glyphs.txt VERBATIM)
  file(GLOB WEB_LEVELS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/levels/*.json)
  add_custom_target(web-data DEPENDS ${WEB_DATA}/font.ttf)
  add_dependencies(spellrace-web web-data)
  set_property(TARGET spellrace-web APPEND PROPERTY LINK_DEPENDS
               ${WEB_DATA}/font.ttf ${WEB_LEVELS} ${WEB_DIR}/pre.js ${WEB_DIR}/progress.js ${WEB_DIR}/externs.js)
  # The page's JavaScript is minified whole (renamed, unused code dropped) by the closure compiler
  # release this emscripten was made with, from npm (web/package.json; Debian's is too old to read
  # it). The names it must leave as they stand are listed in externs.js.
  find_program(CLOSURE_COMPILER google-closure-compiler PATHS ${WEB_DIR}/node_modules/.bin NO_DEFAULT_PATH
               NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set_property(TARGET spellrace-web PROPERTY CXX_LINKER_LAUNCHER
               ${CMAKE_CXX_LINKER_LAUNCHER} EM_CLOSURE_COMPILER=${CLOSURE_COMPILER})
  # The compiled part of the C++ library is taken in its build without exceptions (the build most
  # pages use), ahead of the one the compiler would take: nothing in the game catches an exception
  # of the library's own (a string grown past its largest size, a failed allocation), which ends a
  # desktop game as uncaught and ends the page here at once, allocation included (ABORTING_MALLOC).
  # So the library's functions are known not to throw, and the calls to them need no code to clean
  # up after one; the game's own exceptions, thrown and caught in its code, work as before. The
  # library calls no code of the game's that could throw through it (no call_once, thread or locale).
  find_file(WEB_LIBCXX_NOEXCEPT libc++-noexcept.a PATHS ${EMSCRIPTEN_SYSROOT}/lib/wasm32-emscripten/lto
            NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  target_link_libraries(spellrace-web PRIVATE ${WEB_LIBCXX_NOEXCEPT})
  target_link_options(spellrace-web PRIVATE
    -sMALLOC=emmalloc -sABORTING_MALLOC=1 -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sWASM_ASYNC_COMPILATION=1
    -sEXPORTED_RUNTIME_METHODS=[ccall,FS] -sEXIT_RUNTIME=0 -sTOTAL_STACK=1MB
    --closure=1 "--closure-args=--externs=${WEB_DIR}/externs.js"
    # Less runtime: only the Module properties index.html and pre.js set are read, text is decoded by
    # the browser alone (every engine has TextDecoder), no machinery to defer fullscreen to the next
    # input event (the game never asks it to), no code to turn on every WebGL extension (the context
    # asks for none, see frontend/platform/web/WebPlatform.cpp). The size optimizer runs twice: the
    # second round still finds some.
    -sINCOMING_MODULE_JS_API=[canvas,locateFile,setStatus,monitorRunDependencies,onRuntimeInitialized,print,arguments,preRun]
    -sTEXTDECODER=2 -sHTML5_SUPPORT_DEFERRING_USER_SENSITIVE_REQUESTS=0 -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    -sBINARYEN_EXTRA_PASSES=-Oz --profiling-funcs
    "--pre-js=${WEB_DIR}/pre.js" "--pre-js=${WEB_DIR}/progress.js"
    "--preload-file=${CMAKE_SOURCE_DIR}/content/levels@/content/levels"
    "--preload-file=${WEB_DATA}/font.ttf@/font.ttf")
  # The program the compiler leaves is made smaller again by a later release of its WebAssembly
  # optimizer, from npm (web/package.json), told the same features and facts of memory the compiler
  # tells its own (only WebAssembly's exceptions beyond the first standard; memory starts zeroed and
  # its low addresses are unused). Then its functions are laid out in the order of their names (the
  # linker keeps them for this, --profiling-funcs), which puts the like ones side by side, where
  # gzip finds what they share (some 4 KB less to download), and the names are dropped.
  find_program(BINARYEN_WASM_OPT wasm-opt PATHS ${WEB_DIR}/node_modules/.bin NO_DEFAULT_PATH
               NO_CMAKE_FIND_ROOT_PATH REQUIRED)
  set(WEB_WASM ${CMAKE_BINARY_DIR}/site/spellrace.wasm)
  add_custom_command(TARGET spellrace-web POST_BUILD
    COMMAND ${BINARYEN_WASM_OPT} ${WEB_WASM} --mvp-features --enable-exception-handling --low-memory-unused
            --zero-filled-memory -Oz -Oz --reorder-functions-by-name --strip-debug -o ${WEB_WASM}
    VERBATIM)

  # The site: the page, its manifest, icons and service worker beside the program, and a gzip and a
  # brotli copy of each file, laid out on every build (it is quick: the icons are drawn again only
  # when their script changes, a file is compressed again only when it changed).
  find_program(PYTHON3 python3 REQUIRED)
  # The scripts run the smaller gzip and PNG compressors by name; missing, they are said so here.
  find_program(ZOPFLI zopfli REQUIRED)
  find_program(ZOPFLIPNG zopflipng REQUIRED)
  add_custom_target(web-site ALL
    COMMAND ${PYTHON3} ${WEB_DIR}/make_site.py ${WEB_DIR}/page ${CMAKE_BINARY_DIR}/site
    COMMAND ${NODE_JS} ${WEB_DIR}/compress.mjs ${CMAKE_BINARY_DIR}/site
    COMMENT "Laying out the web site" VERBATIM)
  add_dependencies(web-site spellrace-web)
endfunction()
