# vantrel_test_source_options() compiles the sources of the calling folder as
# the tests' own: without the sanitizers' instrumentation and the fuzzer's
# (the libraries under test keep them; the programs still link their runtime,
# so every allocation is watched and the libraries' checks report). Test
# sources were two fifths of a cold build: without AddressSanitizer and the
# fuzzer's instrumentation they compile in about two thirds of the time, and
# without UndefinedBehaviorSanitizer in about three quarters of that. The list
# of functions the fuzzer's instrumentation leaves out goes with it: clang
# warns of an option that nothing uses.
function(vantrel_test_source_options)
    get_directory_property(options COMPILE_OPTIONS)
    list(FILTER options EXCLUDE REGEX "^-fsanitize=(fuzzer-no-link,)?address,undefined$")
    list(FILTER options EXCLUDE REGEX "^-fno-sanitize-recover=undefined$")
    list(FILTER options EXCLUDE REGEX "^-fsanitize-coverage-ignorelist=")
    list(REMOVE_DUPLICATES options)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options}")
endfunction()
