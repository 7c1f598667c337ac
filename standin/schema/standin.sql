-- The stand-in suite's own tables: display schemes, permissions,
-- configuration, titles and the operation log.

-- A display scheme lays out one list: its columns and its page size. A row
-- with an empty employee_no is the shared default of its group.
CREATE TABLE IF NOT EXISTS `standin_scheme` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `scheme_no` VARCHAR(50) NOT NULL,
    `scheme_group` VARCHAR(20) NOT NULL,
    `name` VARCHAR(100) NOT NULL DEFAULT '',
    `employee_no` VARCHAR(50) NOT NULL DEFAULT '',
    `is_default` TINYINT NOT NULL DEFAULT 0,
    `page_size` INT NOT NULL DEFAULT 20,
    `sort_column` VARCHAR(100) NOT NULL DEFAULT '',
    `sort_descending` TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    UNIQUE KEY `scheme_no` (`scheme_no`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;
-- The order a scheme gives a list whose statement has no ORDER BY of its
-- own: one column of the result (ties by `id`), largest first when
-- sort_descending is 1; an empty sort_column keeps the statement's order.
-- Added here too for databases made before the order existed.
ALTER TABLE `standin_scheme` ADD COLUMN IF NOT EXISTS `sort_column` VARCHAR(100) NOT NULL DEFAULT '' AFTER `page_size`;
ALTER TABLE `standin_scheme` ADD COLUMN IF NOT EXISTS `sort_descending` TINYINT NOT NULL DEFAULT 0 AFTER `sort_column`;

-- Per-employee default scheme of a group (overrides the shared default).
CREATE TABLE IF NOT EXISTS `standin_scheme_choice` (
    `employee_no` VARCHAR(50) NOT NULL,
    `scheme_group` VARCHAR(20) NOT NULL,
    `scheme_no` VARCHAR(50) NOT NULL,
    PRIMARY KEY (`employee_no`, `scheme_group`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

-- alignment: 0 left, 1 centre, 2 right.
CREATE TABLE IF NOT EXISTS `standin_scheme_column` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `scheme_no` VARCHAR(50) NOT NULL,
    `position` INT NOT NULL,
    `title` VARCHAR(100) NOT NULL,
    `source_column` VARCHAR(100) NOT NULL,
    `width` INT NOT NULL DEFAULT 100,
    `alignment` TINYINT NOT NULL DEFAULT 0,
    PRIMARY KEY (`id`),
    KEY `scheme_column` (`scheme_no`, `position`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

-- The codes an employee holds for a menu, as the permission text lists them: "01,02,09".
CREATE TABLE IF NOT EXISTS `standin_permission` (
    `employee_no` VARCHAR(50) NOT NULL,
    `menu_no` VARCHAR(20) NOT NULL,
    `codes` VARCHAR(200) NOT NULL DEFAULT '',
    PRIMARY KEY (`employee_no`, `menu_no`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE IF NOT EXISTS `standin_config` (
    `section` VARCHAR(20) NOT NULL,
    `config_key` VARCHAR(100) NOT NULL,
    `config_value` VARCHAR(255) NOT NULL DEFAULT '',
    PRIMARY KEY (`section`, `config_key`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

-- menu_no '' holds the main title; any other the subtitle of that menu.
CREATE TABLE IF NOT EXISTS `standin_title` (
    `menu_no` VARCHAR(20) NOT NULL,
    `title` VARCHAR(200) NOT NULL DEFAULT '',
    PRIMARY KEY (`menu_no`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE IF NOT EXISTS `standin_operation_log` (
    `id` INT NOT NULL AUTO_INCREMENT,
    `logged_at` DATETIME NOT NULL DEFAULT CURRENT_TIMESTAMP,
    `employee_no` VARCHAR(50) NOT NULL DEFAULT '',
    `module` VARCHAR(20) NOT NULL DEFAULT '',
    `code` VARCHAR(20) NOT NULL DEFAULT '',
    `content` TEXT NULL,
    PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;
