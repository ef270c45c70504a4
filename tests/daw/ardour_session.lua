-- Runs inside Ardour's headless Lua session tool (ardour7-lua), one session per process:
--
--   ardour7-lua ardour_session.lua create <session folder> <session name>
--     new session, a stereo track with a noise source feeding Sinewhorl, two parameters set
--     by their names, audio rolled through the plug-in, session saved.
--   ardour7-lua ardour_session.lua reload <session folder> <session name>
--     loads that session, checks the two parameters came back, rolls audio again.
--
-- Every failed check raises an error, which makes ardour7-lua exit with status 1. The last
-- line printed on success is "SINEWHORL-DAW: <mode> passed"; the driver insists on it.

local PLUGIN_NAME = "Sinewhorl"
local PLUGIN_VENDOR = "Velkor Audio"
-- Ardour stores this in sessions to find the plug-in again; if it changes, every saved
-- session loses its Sinewhorl instances.
local PLUGIN_UID = "ABCDEF019182FAEB564C4B52534E574C"
local TRACK_NAME = "Sinewhorl track"

-- Ardour exchanges normalised 0..1 values with a VST3, so each setting carries the plug-in's
-- range to convert the value it is given in the plug-in's own units.
local SETTINGS = {
  { name = "Theta", value = 4, min = 1, max = 20, default = 20 },
  { name = "Input Gain", value = 6, min = -24, max = 24, default = 0 },
}

-- Ardour's values pass through single-precision floats.
local NORMALISED_TOLERANCE = 1e-4

local function fail(message)
  error("FAIL: " .. message, 0)
end

local function normalised(setting, plain)
  return (plain - setting.min) / (setting.max - setting.min)
end

local function check_plugin_listed()
  for info in ARDOUR.LuaAPI.list_plugins():iter() do
    if info.type == ARDOUR.PluginType.VST3 and info.name == PLUGIN_NAME then
      if info.creator ~= PLUGIN_VENDOR then
        fail(string.format("vendor is '%s', expected '%s'", info.creator, PLUGIN_VENDOR))
      end
      if info.unique_id ~= PLUGIN_UID then
        fail(string.format("class id is %s, expected %s", info.unique_id, PLUGIN_UID))
      end
      print(string.format("listed: %s by %s, %s", info.name, info.creator, info.unique_id))
      return
    end
  end
  fail("Ardour does not list a VST3 named " .. PLUGIN_NAME .. " (scan failed or VST3_PATH wrong)")
end

-- The control index whose display name is `name`; there must be exactly one.
local function find_parameter(plugin, name)
  local found = nil
  for i = 0, plugin:parameter_count() - 1 do
    if plugin:parameter_is_control(i) and plugin:parameter_is_input(i)
        and plugin:parameter_label(i) == name then
      if found ~= nil then
        fail(string.format("two parameters are named '%s' (%d and %d)", name, found, i))
      end
      found = i
    end
  end
  if found == nil then
    fail(string.format("no parameter named '%s' among %d", name, plugin:parameter_count()))
  end
  return found
end

local function expect_parameter(insert, setting, plain, what)
  local index = find_parameter(insert:plugin(0), setting.name)
  local got = ARDOUR.LuaAPI.get_plugin_insert_param(insert, index, true)
  local want = normalised(setting, plain)
  print(string.format("%s: '%s' (index %d) = %.6f, expected %.6f (%g)",
                      what, setting.name, index, got, want, plain))
  if math.abs(got - want) > NORMALISED_TOLERANCE then
    fail(string.format("%s: '%s' is %.6f (normalised), expected %.6f, which is %g",
                       what, setting.name, got, want, plain))
  end
end

local function wait_until(condition, timeout_ms, what)
  local waited = 0
  while not condition() do
    if waited >= timeout_ms then fail("timed out waiting for " .. what) end
    ARDOUR.LuaAPI.usleep(10000)
    waited = waited + 10
  end
end

local function finite(x)
  return x == x and x > -math.huge and x < math.huge
end

-- Rolls the transport for half a second and checks that Ardour really ran the plug-in and
-- that its output carries the noise in front of it: not silent, no blow-up.
local function check_processing(session, track, processor)
  if not processor:active() then fail("Ardour deactivated the plug-in") end
  local insert = processor:to_insert()
  local meter = track:peak_meter()
  insert:clear_stats()
  meter:reset_max()

  local start = session:transport_sample()
  session:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  local half_second = session:nominal_sample_rate() / 2
  wait_until(function() return session:transport_sample() - start >= half_second end,
             10000, "the transport to roll half a second")

  -- Ardour times every process call of the insert; without any, it never ran the plug-in.
  local timed, stats = insert:get_stats(0, 0, 0, 0)
  if not timed then fail("Ardour recorded no process call of the plug-in while rolling") end
  print(string.format("process time per cycle: min %d us, max %d us, mean %.1f us",
                      stats[1], stats[2], stats[3]))

  for channel = 0, 1 do
    local now = meter:meter_level(channel, ARDOUR.MeterType.MeterPeak)
    local highest = meter:meter_level(channel, ARDOUR.MeterType.MeterMaxPeak)
    print(string.format("output channel %d: peak %.1f dBFS, highest %.1f dBFS",
                        channel + 1, now, highest))
    -- The source plays noise at -18 dBFS: the processed signal sits far above -60 dBFS
    -- and far below +12 dBFS whatever the compression does.
    if not finite(now) or now < -60 then
      fail(string.format("output channel %d is silent (%.1f dBFS)", channel + 1, now))
    end
    if not finite(highest) or highest > 12 then
      fail(string.format("output channel %d peaked at %.1f dBFS", channel + 1, highest))
    end
  end

  session:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  wait_until(function() return not session:transport_rolling() end, 5000,
             "the transport to stop")
  if not processor:active() then fail("the plug-in was deactivated while rolling") end
end

local function create(folder, name)
  local session = create_session(folder, name, 48000)
  if not session then fail("Ardour could not create a session in " .. folder) end

  check_plugin_listed()

  local tracks = session:new_audio_track(2, 2, nil, 1, TRACK_NAME,
                                         ARDOUR.PresentationInfo.max_order,
                                         ARDOUR.TrackMode.Normal, true, false)
  if tracks:size() ~= 1 then fail("Ardour could not add a stereo track") end
  local track = tracks:front()

  -- A track without regions plays silence; Ardour's bundled noise generator gives the
  -- plug-in something to chew on.
  local source = ARDOUR.LuaAPI.new_plugin(session, "ACE Noise", ARDOUR.PluginType.Lua, "")
  if source:isnil() then fail("Ardour's 'ACE Noise' generator is missing") end
  if track:add_processor_by_index(source, 0, nil, true) ~= 0 then
    fail("could not add the noise generator")
  end

  local processor = ARDOUR.LuaAPI.new_plugin(session, PLUGIN_UID, ARDOUR.PluginType.VST3, "")
  if processor:isnil() then fail("Ardour could not instantiate the VST3") end
  if track:add_processor_by_index(processor, 1, nil, true) ~= 0 then
    fail("Ardour refused to put the plug-in on a stereo track")
  end
  local insert = processor:to_insert()

  for _, setting in ipairs(SETTINGS) do
    expect_parameter(insert, setting, setting.default, "fresh instance")
    local index = find_parameter(insert:plugin(0), setting.name)
    if not ARDOUR.LuaAPI.set_plugin_insert_param(insert, index,
                                                 normalised(setting, setting.value)) then
      fail("Ardour refused to set '" .. setting.name .. "'")
    end
    expect_parameter(insert, setting, setting.value, "after setting")
  end

  check_processing(session, track, processor)

  for _, setting in ipairs(SETTINGS) do
    expect_parameter(insert, setting, setting.value, "after rolling")
  end

  local status = session:save_state("", false, false, false, false, false)
  if status ~= 0 then fail("saving the session failed with status " .. tostring(status)) end
end

local function find_track_and_plugin(session)
  local track = session:route_by_name(TRACK_NAME)
  if track:isnil() then fail("the reloaded session has no track '" .. TRACK_NAME .. "'") end
  local i = 0
  while true do
    local processor = track:nth_plugin(i)
    if processor:isnil() then break end
    if processor:display_name() == PLUGIN_NAME then return track, processor end
    i = i + 1
  end
  fail("the reloaded track holds no " .. PLUGIN_NAME .. " (Ardour could not find the plug-in again)")
end

local function reload(folder, name)
  local session = load_session(folder, name)
  if not session then fail("Ardour could not load the session " .. name .. " in " .. folder) end

  local track, processor = find_track_and_plugin(session)
  local insert = processor:to_insert()
  if insert:type() ~= ARDOUR.PluginType.VST3 then fail("the reloaded plug-in is not the VST3") end

  for _, setting in ipairs(SETTINGS) do
    expect_parameter(insert, setting, setting.value, "after reload")
  end

  check_processing(session, track, processor)
end

local mode, folder, name = arg[1], arg[2], arg[3]
if not (folder and name) then fail("usage: ardour_session.lua create|reload <folder> <name>") end
if mode == "create" then
  create(folder, name)
elseif mode == "reload" then
  reload(folder, name)
else
  fail("unknown mode '" .. tostring(mode) .. "'")
end
print("SINEWHORL-DAW: " .. mode .. " passed")
