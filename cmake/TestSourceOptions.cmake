# vantrel_test_source_options() compiles the sources of the calling folder as
# the tests' own: without AddressSanitizer's instrumentation and the fuzzer's
# (the libraries under test keep both; the programs still link their runtime,
# so every allocation is watched), with UndefinedBehaviorSanitizer. Test
# sources compile in about two thirds of the time without them. The list of
# functions the fuzzer's instrumentation leaves out goes with it: clang warns
# of an option that nothing uses.
function(vantrel_test_source_options)
    get_directory_property(options COMPILE_OPTIONS)
    list(TRANSFORM options REPLACE "^-fsanitize=(fuzzer-no-link,)?address,undefined$"
         "-fsanitize=undefined")
    list(FILTER options EXCLUDE REGEX "^-fsanitize-coverage-ignorelist=")
    list(REMOVE_DUPLICATES options)
    set_directory_properties(PROPERTIES COMPILE_OPTIONS "${options}")
endfunction()
