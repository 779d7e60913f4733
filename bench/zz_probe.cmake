add_executable(zz_probe zz_probe.cpp)
target_link_libraries(zz_probe PRIVATE curb_app)
