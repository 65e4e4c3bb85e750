# Delay-imported system DLLs. A DLL that is not a KnownDLL (the image library,
# the common controls without a manifest) is looked for in the exe's own folder
# first when the loader resolves normal imports at process start. Delay-imported,
# nothing of it loads before WinMain, which first loads it from the system
# folder (app/system_libraries.h); the delay-load helper then finds that module.
#
# corvelle_delay_import(<target> <dll>) makes the link target <target>: the
# delay-import library of <dll>.dll followed by the normal import library, which
# still provides the static data (GUIDs) that sits beside the imports.
function(corvelle_delay_import target dll)
  add_library(${target} INTERFACE)
  if(MSVC)
    target_link_libraries(${target} INTERFACE ${dll} delayimp)
    target_link_options(${target} INTERFACE /DELAYLOAD:${dll}.dll)
    return()
  endif()

  # GNU ld has no delay-load switch: dlltool writes the delay-import library
  # from a module definition listing every function of the toolchain's import
  # library (each import member defines __imp_<name>).
  find_library(CORVELLE_${dll}_IMPORT_LIBRARY NAMES ${dll} REQUIRED)
  find_program(CORVELLE_NM NAMES ${CORVELLE_TRIPLE}-nm REQUIRED)
  find_program(CORVELLE_DLLTOOL NAMES ${CORVELLE_TRIPLE}-dlltool REQUIRED)
  execute_process(COMMAND ${CORVELLE_NM} -g ${CORVELLE_${dll}_IMPORT_LIBRARY}
    OUTPUT_VARIABLE symbols RESULT_VARIABLE nm_result ERROR_QUIET)
  if(NOT nm_result EQUAL 0)
    message(FATAL_ERROR "cannot list ${CORVELLE_${dll}_IMPORT_LIBRARY}")
  endif()
  string(REGEX MATCHALL " I __imp_[^\n]+" imports "${symbols}")
  set(definition "LIBRARY ${dll}.dll\nEXPORTS\n")
  set(keep_thunks "")
  set(count 0)
  foreach(import ${imports})
    string(REGEX REPLACE "^ I __imp_" "" name "${import}")
    string(APPEND keep_thunks "EXTERN(\"${name}\")\n")
    # 32-bit C names carry a leading underscore (and stdcall's @n, which -k
    # strips from the name looked up in the DLL).
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
      string(REGEX REPLACE "^_(.*)$" "\\1" name "${name}")
    endif()
    string(APPEND definition "${name}\n")
    math(EXPR count "${count} + 1")
  endforeach()
  if(count LESS 1)
    message(FATAL_ERROR "no imports found in ${CORVELLE_${dll}_IMPORT_LIBRARY}")
  endif()

  set(dir ${CMAKE_BINARY_DIR}/delay_imports)
  file(MAKE_DIRECTORY ${dir})
  file(WRITE ${dir}/${dll}.def "${definition}")
  set(kill_at "")
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    set(kill_at -k)
  endif()
  # Run in the folder: dlltool names its symbols after the output path.
  execute_process(COMMAND ${CORVELLE_DLLTOOL} ${kill_at} --input-def ${dll}.def --dllname ${dll}.dll
    --output-delaylib lib${dll}_delay.a WORKING_DIRECTORY ${dir} RESULT_VARIABLE dlltool_result)
  set(library ${dir}/lib${dll}_delay.a)
  if(NOT dlltool_result EQUAL 0)
    message(FATAL_ERROR "dlltool could not write ${library}")
  endif()
  target_link_libraries(${target} INTERFACE ${library} ${dll})

  # Workaround for 32-bit GNU ld (binutils 2.40): it takes the code section of
  # an import-library member for an unused jump stub and discards it when only
  # the member's __imp_ slot is referenced, as it is for every function its
  # header declares dllimport (all of comctl32). In a delay-import library
  # that code is the load thunk the slot starts out pointing at, so the slot
  # would stay zero and the first call jump to address 0. A linker script that
  # names every thunk keeps them all; tests/e2e/native_imports.sh checks that
  # every slot of both exes points at its own thunk.
  if(CMAKE_SIZEOF_VOID_P EQUAL 4)
    file(WRITE ${dir}/${dll}_keep_thunks.ld "${keep_thunks}")
    target_link_options(${target} INTERFACE "LINKER:${dir}/${dll}_keep_thunks.ld")
  endif()
endfunction()
