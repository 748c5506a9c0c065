# cmake -DSRC=<data folder> -DDEST=<program folder> -DRECORD=<folder> -P CopyProgramData.cmake
#
# Copies the shipped data files into a program folder without overwriting what
# the user changed there. RECORD keeps a copy of each file as it was last
# shipped. A file is copied when the program folder lacks it, or when the
# program folder still holds the last shipped version and the shipped file has
# changed since; a file that differs from the last shipped version (a saved
# setting, a font choice, an edited example) stays as it is.
file(GLOB_RECURSE _files RELATIVE ${SRC} ${SRC}/*)
foreach(_rel ${_files})
  set(_src ${SRC}/${_rel})
  set(_dst ${DEST}/${_rel})
  set(_rec ${RECORD}/${_rel})
  set(_copy FALSE)
  if(NOT EXISTS ${_dst})
    set(_copy TRUE)
  elseif(EXISTS ${_rec})
    file(SHA256 ${_dst} _dst_hash)
    file(SHA256 ${_rec} _rec_hash)
    file(SHA256 ${_src} _src_hash)
    if(_dst_hash STREQUAL _rec_hash AND NOT _src_hash STREQUAL _rec_hash)
      set(_copy TRUE)
    endif()
  endif()
  if(_copy)
    get_filename_component(_dir ${_dst} DIRECTORY)
    file(MAKE_DIRECTORY ${_dir})
    file(COPY_FILE ${_src} ${_dst})
  endif()
  get_filename_component(_rdir ${_rec} DIRECTORY)
  file(MAKE_DIRECTORY ${_rdir})
  file(COPY_FILE ${_src} ${_rec} ONLY_IF_DIFFERENT)
endforeach()
