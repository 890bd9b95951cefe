# Installs the build into a fresh prefix and runs the installed game headless from another folder:
# it must find its data under <prefix>/share/snake by itself, and the environment settings still win.
#   cmake -DBUILD=<build dir> -DWORK=<scratch dir> -P check-install.cmake
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/elsewhere ${WORK}/data ${WORK}/data-env)
set(prefix ${WORK}/prefix)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${rc}")
endif()
foreach(f bin/snake share/snake/content/store_config.json share/snake/content/data/ModeConfig.json
    share/snake/assets/sprites/manifest.json share/snake/assets/sounds/manifest.json
    share/snake/assets/sounds/MusicMenu.wav share/applications/snake.desktop
    share/icons/hicolor/64x64/apps/snake.png share/icons/hicolor/128x128/apps/snake.png
    share/icons/hicolor/256x256/apps/snake.png)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(READ ${prefix}/share/applications/snake.desktop desktop)
if(NOT desktop MATCHES "Categories=Game;ArcadeGame;" OR NOT desktop MATCHES "Icon=snake")
  message(FATAL_ERROR "snake.desktop lacks its category or icon:\n${desktop}")
endif()

# Runs the installed game; `envs` are extra settings. Returns the log it wrote.
function(run_installed data envs out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=SNAKE_CONTENT_DIR --unset=SNAKE_ASSETS_DIR
      SNAKE_DATA_DIR=${data} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ${envs}
      ${prefix}/bin/snake --headless --frames 90 --screenshot ${data}/shot.png
    WORKING_DIRECTORY ${WORK}/elsewhere RESULT_VARIABLE rc OUTPUT_VARIABLE o ERROR_VARIABLE e)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "the installed snake exited ${rc}\n${o}\n${e}")
  endif()
  if(NOT EXISTS ${data}/shot.png)
    message(FATAL_ERROR "the installed snake wrote no screenshot")
  endif()
  file(READ ${data}/snake.log log)
  set(${out} "${log}" PARENT_SCOPE)
endfunction()

run_installed(${WORK}/data "" log)
foreach(expected "content folder '${prefix}/share/snake/content'" "assets folder '${prefix}/share/snake/assets'")
  string(FIND "${log}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the installed snake did not use its own data (${expected}):\n${log}")
  endif()
endforeach()

run_installed(${WORK}/data-env "SNAKE_ASSETS_DIR=${BUILD}/assets;SNAKE_CONTENT_DIR=${prefix}/share/snake/content/" log)
string(FIND "${log}" "assets folder '${BUILD}/assets'" at)
if(at EQUAL -1)
  message(FATAL_ERROR "SNAKE_ASSETS_DIR did not win over the installed layout:\n${log}")
endif()
string(FIND "${log}" "content folder '${prefix}/share/snake/content/'" at)
if(at EQUAL -1)
  message(FATAL_ERROR "SNAKE_CONTENT_DIR did not win over the installed layout:\n${log}")
endif()
message(STATUS "installed under ${prefix}; it ran from ${WORK}/elsewhere")
