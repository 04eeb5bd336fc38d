# Writes the page's service worker into the page folder: the build's name, made from the
# contents of every file the page carries, and the list of those files. Run by the build
# once the folder is put together (and by the page's tests, to stand for a new build):
#   cmake -Dpage_dir=FOLDER -Dtemplate=web/service_worker.js -P web/write_service_worker.cmake
# Every file the page carries; the service worker keeps them all.
set(page_files index.html touch_pad.css manifest.webmanifest vlorp.js vlorp.wasm
    icon-180.png icon-192.png icon-512.png OFL.txt)

if(NOT page_dir OR NOT template)
    message(FATAL_ERROR "usage: cmake -Dpage_dir=FOLDER -Dtemplate=SERVICE_WORKER -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
set(contents "")
set(listed "'./'")
foreach(file ${page_files})
    if(NOT EXISTS ${page_dir}/${file})
        message(FATAL_ERROR "the page has no ${file} in ${page_dir}")
    endif()
    file(SHA256 ${page_dir}/${file} digest)
    string(APPEND contents "${file} ${digest}\n")
    string(APPEND listed ", '${file}'")
endforeach()
string(SHA256 digest "${contents}")
string(SUBSTRING ${digest} 0 16 PAGE_BUILD)
set(PAGE_FILES ${listed})
configure_file(${template} ${page_dir}/service_worker.js @ONLY)
